#include "playback/PlayerSceneProgress.h"

#include <algorithm>
#include <cmath>

namespace tarvilo {

PlayerSceneProgress::PlayerSceneProgress(QWidget* parent) : QProgressBar(parent) {
    setRange(0, 100);
    setTextVisible(false);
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
    setValue(static_cast<int>(std::lround(clamped(fraction) * 100)));
    // The text assistive technologies read as the value, worded for the interface's locale.
    setFormat(percentText(fraction, QLocale()));
}

void PlayerSceneProgress::paintEvent(QPaintEvent*) {
    // The scene's widget paints the bar.
}

} // namespace tarvilo
