/*
 * Holds the playback fraction for assistive technologies. A new fraction is clamped and turned
 * into percent text, then announced when either differs from what was held.
 */
#include "playback/PlayerSceneProgress.h"

#include "playback/PlayerAccessibility.h"

#include <QAccessible>
#include <algorithm>
#include <cmath>

namespace tarvilo {

PlayerSceneProgress::PlayerSceneProgress(QWidget* parent) : QWidget(parent) {
    PlayerAccessibility::install();
    setAccessibleName(qtTrId("player.progress"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The fraction is 0 already but the value text is still empty, so this call gets past the
    // equality check and stores the zero-percent text.
    setFraction(std::nullopt);
}

double PlayerSceneProgress::clamped(std::optional<double> fraction) {
    // NaN is caught here because std::clamp would hand it back unchanged.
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
    // The text is compared too, since a changed default locale can alter it while the fraction
    // stays the same.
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
