#include "settings/AudioProgressBar.h"

#include "design/TarviloTheme.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace tarvilo {

AudioProgressBar::Scene AudioProgressBar::scene(qreal width, double fraction, const TarviloTheme& theme) {
    Scene scene;
    const qreal share = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
    scene.track = QRectF(0, 0, std::max<qreal>(0, width), barHeight);
    scene.fill = QRectF(0, 0, scene.track.width() * share, barHeight);
    scene.radius = barHeight / 2.0;
    scene.trackColor = theme.color(TarviloColorToken::border);
    scene.fillColor = theme.color(TarviloColorToken::sage);
    return scene;
}

AudioProgressBar::AudioProgressBar(double fraction, QWidget* parent) : QWidget(parent), fraction_(fraction) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(barHeight);
    // Decoration only: the row around it says how far the download is.
    setAccessibleName(QString());
    setFocusPolicy(Qt::NoFocus);
}

void AudioProgressBar::setFraction(double fraction) {
    if (fraction == fraction_) {
        return;
    }
    fraction_ = fraction;
    update();
}

AudioProgressBar::Scene AudioProgressBar::currentScene() const {
    return scene(width(), fraction_, TarviloTheme::of(this));
}

QSize AudioProgressBar::sizeHint() const {
    return {120, barHeight};
}

QSize AudioProgressBar::minimumSizeHint() const {
    return {barHeight, barHeight};
}

void AudioProgressBar::paintEvent(QPaintEvent*) {
    const Scene look = currentScene();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath capsule;
    capsule.addRoundedRect(look.track, look.radius, look.radius);
    painter.setClipPath(capsule);
    painter.fillRect(look.track, look.trackColor);
    painter.fillRect(look.fill, look.fillColor);
}

bool AudioProgressBar::event(QEvent* event) {
    if (event->type() == TarviloTheme::changedEventType()) {
        update();
    }
    return QWidget::event(event);
}

} // namespace tarvilo
