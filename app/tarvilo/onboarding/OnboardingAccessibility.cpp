/*
 * Gives widgets accessibility roles through dynamic properties that an interface factory reads
 * when Qt asks for a widget's interface. The mark methods install the factory themselves and then
 * write the properties, so callers need no set-up.
 */
#include "onboarding/OnboardingAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>
#include <mutex>

namespace tarvilo {

namespace {

constexpr const char* kOnboardingRoleProperty = "tarviloOnboardingRole";
constexpr const char* kLiveProperty = "tarviloOnboardingLive";

/// A text that reports the animated state while its widget is marked live.
class StatusAccessible : public QAccessibleWidget {
public:
    explicit StatusAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::StaticText) {}

    // The live flag is read at each query, whereas the role is fixed when the interface is made.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.animated = widget()->property(kLiveProperty).toBool();
        return state;
    }
};

QAccessibleInterface* onboardingInterface(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    // Qt tries the factory with the class name and then with its base classes' names; only the
    // widget's own class name is answered.
    if (widget == nullptr || className != QLatin1String(object->metaObject()->className())) {
        return nullptr;
    }
    const QVariant role = widget->property(kOnboardingRoleProperty);
    // Null for an unmarked widget lets Qt go on to its other factories.
    if (!role.isValid()) {
        return nullptr;
    }
    if (role.toInt() == int(QAccessible::StaticText)) {
        return new StatusAccessible(widget);
    }
    return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}

} // namespace

void OnboardingAccessibility::install() {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(&onboardingInterface); });
}

void OnboardingAccessibility::markHeading(QWidget& widget) {
    install();
    widget.setProperty(kOnboardingRoleProperty, int(QAccessible::Heading));
}

void OnboardingAccessibility::markText(QWidget& widget, bool live) {
    install();
    widget.setProperty(kOnboardingRoleProperty, int(QAccessible::StaticText));
    widget.setProperty(kLiveProperty, live);
}

} // namespace tarvilo
