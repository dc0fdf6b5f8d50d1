#include "playback/PlayerSceneProgress.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <algorithm>
#include <cmath>
#include <mutex>

namespace tarvilo {

namespace {

/// A progress bar from 0 to 100 percent whose value text is the widget's percentage.
class ProgressAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ProgressAccessible(PlayerSceneProgress* progress) : QAccessibleWidget(progress, QAccessible::ProgressBar) {}

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) {
            return progress()->valueText();
        }
        return QAccessibleWidget::text(type);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return std::round(progress()->fraction() * 100); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 100.0; }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 1.0; }

private:
    PlayerSceneProgress* progress() const { return static_cast<PlayerSceneProgress*>(widget()); }
};

QAccessibleInterface* createInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("tarvilo::PlayerSceneProgress")) {
        if (auto* progress = qobject_cast<PlayerSceneProgress*>(object)) {
            return new ProgressAccessible(progress);
        }
    }
    return nullptr;
}

} // namespace

PlayerSceneProgress::PlayerSceneProgress(QWidget* parent) : QWidget(parent) {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(&createInterface); });
    setAccessibleName(qtTrId("player.progress"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFraction(std::nullopt);
}

double PlayerSceneProgress::clamped(std::optional<double> fraction) {
    if (!fraction || std::isnan(*fraction)) {
        return 0;
    }
    return std::clamp(*fraction, 0.0, 1.0);
}

QString PlayerSceneProgress::percentText(std::optional<double> fraction, const QLocale& locale) {
    return locale.toString(static_cast<int>(std::lround(clamped(fraction) * 100))) + locale.percent();
}

void PlayerSceneProgress::setFraction(std::optional<double> fraction) {
    const double value = clamped(fraction);
    const QString text = percentText(fraction, QLocale());
    if (value == fraction_ && text == valueText_) {
        return;
    }
    fraction_ = value;
    valueText_ = text;
    QAccessibleValueChangeEvent event(this, std::round(value * 100));
    QAccessible::updateAccessibility(&event);
}

void PlayerSceneProgress::paintEvent(QPaintEvent*) {
    // The scene's widget paints the bar.
}

} // namespace tarvilo
