/*
 * Decides which accessible interface an object gets and keeps the selected state of buttons.
 * install() registers createInterface() with Qt, which calls it with a class name and the object
 * when an interface is needed. setSelected() stores the state as a dynamic property on the button
 * and sends the change event, and isSelected() reads it back.
 */
#include "design/components/TarviloAccessibility.h"

#include "design/components/TarviloAccessibleButton.h"
#include "design/components/TarviloAccessibleDecoration.h"
#include "design/components/TarviloAccessibleSelectableText.h"
#include "design/components/TarviloSelectableText.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <mutex>

namespace tarvilo {

namespace {

constexpr const char* kSelectedProperty = "tarviloSelected";

QAccessibleInterface* createInterface(const QString& className, QObject* object) {
    // Option cards, surah rows and any other button that was given a selected state.
    if (auto* button = qobject_cast<QAbstractButton*>(object);
        button != nullptr && (className == QLatin1String("tarvilo::OptionCard") ||
                              className == QLatin1String("tarvilo::SurahItem") ||
                              button->property(kSelectedProperty).isValid())) {
        return new TarviloAccessibleButton(button);
    }
    // The names must match Qt's meta-object names, namespace included. After a class is renamed,
    // its old string no longer matches and the widget falls back to Qt's default.
    if (className == QLatin1String("tarvilo::FootnoteDivider") ||
        className == QLatin1String("tarvilo::TarviloKhatamPattern")) {
        if (auto* widget = qobject_cast<QWidget*>(object)) {
            return new TarviloAccessibleDecoration(widget);
        }
    }
    if (className == QLatin1String("tarvilo::TarviloSelectableText")) {
        if (auto* text = qobject_cast<TarviloSelectableText*>(object)) {
            return new TarviloAccessibleSelectableText(text);
        }
    }
    if (className == QLatin1String("tarvilo::AyahMenuBar")) {
        if (auto* widget = qobject_cast<QWidget*>(object)) {
            return new QAccessibleWidget(widget, QAccessible::ToolBar);
        }
    }
    // Null lets Qt go on to other factories and to the names of the base classes.
    return nullptr;
}

} // namespace

void TarviloAccessibility::install() {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(&createInterface); });
}

void TarviloAccessibility::setSelected(QAbstractButton& button, bool selected) {
    install();
    // An unset property also reads as false, so validity is checked too. Otherwise a first call
    // with false would return here and the button would never be marked as having a selected
    // state.
    if (button.property(kSelectedProperty).isValid() && isSelected(button) == selected) {
        return;
    }
    // Stored before the event goes out, because a listener may ask for the state while handling
    // it.
    button.setProperty(kSelectedProperty, selected);
    QAccessible::State changed;
    // This marks which flag changed, not its new value, so it is true when deselecting as well.
    changed.selected = true;
    QAccessibleStateChangeEvent event(&button, changed);
    QAccessible::updateAccessibility(&event);
}

bool TarviloAccessibility::isSelected(const QWidget& widget) {
    return widget.property(kSelectedProperty).toBool();
}

} // namespace tarvilo
