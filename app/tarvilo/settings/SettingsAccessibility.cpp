/*
 * Supplies Qt with accessible interfaces for the settings widgets, chosen by class name in a
 * factory that install() registers. Qt calls the factory when an assistive technology asks about a
 * widget, and the factory answers with a heading, a link or a decoration, or with null for other
 * classes. The link interface feeds presses back into the widget's own click path.
 */
#include "settings/SettingsAccessibility.h"

#include "design/components/TarviloAccessibility.h"
#include "design/components/TarviloAccessibleDecoration.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <mutex>

namespace tarvilo {

namespace {

/// A section title: a heading named by its text.
class HeadingAccessible : public QAccessibleWidget {
public:
    explicit HeadingAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::Heading) {}

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name) {
            return static_cast<QLabel*>(widget())->text();
        }
        return QAccessibleWidget::text(type);
    }
};

/// A link: pressed like a button, named by its title.
class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(QWidget* link) : QAccessibleWidget(link, QAccessible::Link) {
        // The widget's click signal is named as the one that triggers this element.
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = true;
        return state;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& actionName) override {
        if (actionName == pressAction() && widget()->isEnabled()) {
            // Calls the button's click slot by name from the event loop, so doAction returns
            // before the click handlers run. A disabled link ignores the action.
            QMetaObject::invokeMethod(widget(), "click", Qt::QueuedConnection);
        }
    }
};

// Qt asks with the object's own class name first and then with those of its base classes; null
// lets it go on to other factories and names. The names must match the full, namespaced class
// names exactly.
QAccessibleInterface* settingsInterface(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (className == QLatin1String("tarvilo::SettingsSectionTitle")) {
        return new HeadingAccessible(static_cast<QLabel*>(widget));
    }
    if (className == QLatin1String("tarvilo::SettingsLink")) {
        return new LinkAccessible(widget);
    }
    if (className == QLatin1String("tarvilo::StorageBar") ||
        className == QLatin1String("tarvilo::SettingsDivider") ||
        className == QLatin1String("tarvilo::AudioProgressBar") ||
        className == QLatin1String("tarvilo::AboutProductMark")) {
        return new TarviloAccessibleDecoration(widget);
    }
    return nullptr;
}

} // namespace

void SettingsAccessibility::install() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Qt asks the factory installed last first, so this one goes before those installed
        // earlier.
        TarviloAccessibility::install();
        QAccessible::installFactory(&settingsInterface);
    });
}

} // namespace tarvilo
