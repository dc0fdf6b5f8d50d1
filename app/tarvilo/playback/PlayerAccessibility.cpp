/*
 * Adds accessible interfaces for the player widgets through a factory that Qt asks by class name.
 * The progress bar gets its own class, which reads fraction and text from the live widget at each
 * query and so keeps no state; the two views need only a different role.
 */
#include "playback/PlayerAccessibility.h"

#include "playback/MenuBarPlayerView.h"
#include "playback/PlayerSceneProgress.h"
#include "playback/RecitationPlayerBarView.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <cmath>
#include <mutex>

namespace tarvilo {

namespace {

/// A progress bar from 0 to 100 percent whose value text is the widget's percentage.
class ProgressAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ProgressAccessible(PlayerSceneProgress* progress)
        : QAccessibleWidget(progress, QAccessible::ProgressBar) {}

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) {
            return progress()->valueText();
        }
        return QAccessibleWidget::text(type);
    }

    // The cast to the value base matters: the result is a `void*`, and that base lies at another
    // address than the start of the object, so returning plain `this` would give Qt a wrong
    // pointer.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    // Rounded to whole percent: a fraction of 0.504 reads as 50.
    QVariant currentValue() const override { return std::round(progress()->fraction() * 100); }
    // Assistive technologies can read the progress but not move it.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 100.0; }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 1.0; }

private:
    PlayerSceneProgress* progress() const { return static_cast<PlayerSceneProgress*>(widget()); }
};

// Qt asks with the object's own class name and then with those of its base classes, so null for an
// unknown name leaves the choice to a base class or another factory. The names must include the
// namespace, as the meta-object reports them.
QAccessibleInterface* playerInterface(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (className == QLatin1String("tarvilo::PlayerSceneProgress")) {
        return new ProgressAccessible(static_cast<PlayerSceneProgress*>(widget));
    }
    if (className == QLatin1String("tarvilo::RecitationPlayerBarView")) {
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    }
    if (className == QLatin1String("tarvilo::MenuBarPlayerView")) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void PlayerAccessibility::install() {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(&playerInterface); });
}

} // namespace tarvilo
