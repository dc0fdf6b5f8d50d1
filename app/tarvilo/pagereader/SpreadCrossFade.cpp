#include "pagereader/SpreadCrossFade.h"

#include "design/TarviloSurface.h"
#include "design/TarviloTheme.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tarvilo {

QEasingCurve SpreadCrossFade::curve() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

QColor SpreadCrossFade::backdropOf(const QWidget& widget) {
    for (const QWidget* current = &widget; current; current = current->parentWidget()) {
        if (const auto* surface = qobject_cast<const TarviloSurface*>(current)) {
            return TarviloTheme::of(surface).color(surface->token());
        }
        const bool window = current->isWindow();
        if (!current->autoFillBackground() && !window) {
            continue;
        }
        const QColor fill = current->palette().color(window ? QPalette::Window : current->backgroundRole());
        if (fill.alpha() == 255 || window || !current->parentWidget()) {
            return fill;
        }
        if (fill.alpha() > 0) {
            // A fill that lets the backdrop show through, laid over it.
            const QColor behind = backdropOf(*current->parentWidget());
            const qreal alpha = fill.alphaF();
            return QColor::fromRgbF(fill.redF() * alpha + behind.redF() * (1 - alpha),
                                    fill.greenF() * alpha + behind.greenF() * (1 - alpha),
                                    fill.blueF() * alpha + behind.blueF() * (1 - alpha));
        }
    }
    return widget.palette().color(QPalette::Window);
}

SpreadCrossFade::SpreadCrossFade(QWidget* parent)
    : QWidget(parent), clock_([] { return std::chrono::steady_clock::now(); }) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    animation_.setDuration(durationMilliseconds);
    animation_.setEasingCurve(curve());
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    connect(&animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { advance(value.toReal()); });
    connect(&animation_, &QVariantAnimation::finished, this, &SpreadCrossFade::end);
}

QImage SpreadCrossFade::draw(QWidget& pages, const QRect& area) const {
    const qreal ratio = pages.devicePixelRatioF();
    QImage image((QSizeF(area.size()) * ratio).toSize(), QImage::Format_RGB32);
    if (image.isNull()) {
        return image;
    }
    image.setDevicePixelRatio(ratio);
    image.fill(backdropOf(*parentWidget()));
    pages.render(&image, pages.pos() - area.topLeft(), QRegion(), QWidget::DrawChildren);
    return image;
}

void SpreadCrossFade::paintOldPages(QPainter& painter, const QRect& area) const {
    painter.setOpacity(1 - static_cast<qreal>(shown_) / steps);
    // Where the old pages did not lie, the backdrop showed before the fade.
    const QRect old = oldArea_.translated(-area.topLeft());
    for (const QRect& around : QRegion(QRect(QPoint(0, 0), area.size())).subtracted(old)) {
        painter.fillRect(around, backdrop_);
    }
    painter.drawImage(old.topLeft(), from_);
}

void SpreadCrossFade::takeOldPages(QWidget& pages) {
    changed_ = clock_();
    if (isRunning() && !from_.isNull()) {
        // The frame as it stands: the pages as they draw now with the old pages laid over them.
        const QRect area = geometry();
        QImage frame = draw(pages, area);
        if (!frame.isNull()) {
            QPainter painter(&frame);
            paintOldPages(painter, area);
        }
        // The running fade's picture goes before the fade ends: it is no longer what the new one starts from.
        from_ = std::move(frame);
        oldArea_ = area;
        pending_ = true;
        return;
    }
    oldArea_ = pages.geometry();
    from_ = draw(pages, oldArea_);
    pending_ = true;
}

void SpreadCrossFade::start(QWidget& pages) {
    pending_ = false;
    if (from_.isNull() || oldArea_.isEmpty()) {
        from_ = QImage();
        return;
    }
    animation_.stop();
    backdrop_ = backdropOf(*parentWidget());
    setGeometry(oldArea_.united(pages.geometry()));
    shown_ = 0;
    raise();
    show();
    // The fade runs from the moment the pages changed: the time taken drawing them is part of it, and the
    // first frame shows as much of the new pages as is due by then, or by the time it is on screen.
    const auto drawing = std::chrono::duration_cast<std::chrono::milliseconds>(clock_() - changed_).count();
    animation_.start();
    animation_.setCurrentTime(
        static_cast<int>(std::clamp<qint64>(std::max<qint64>(drawing, frameMilliseconds), 0, durationMilliseconds)));
    if (isRunning()) {
        // The first frame answers the key now, not at the animation's next tick.
        repaint();
    }
}

void SpreadCrossFade::advance(qreal progress) {
    if (from_.isNull()) {
        return;
    }
    const int shown = std::clamp(static_cast<int>(std::lround(progress * steps)), 0, steps);
    if (shown != shown_) {
        shown_ = shown;
        update();
    }
}

void SpreadCrossFade::finish() {
    if (isRunning()) {
        animation_.stop();
        end();
    }
}

void SpreadCrossFade::end() {
    hide();
    // A picture taken for the fade about to start stays; the one of the fade that ended goes.
    if (!pending_) {
        from_ = QImage();
    }
}

void SpreadCrossFade::paintEvent(QPaintEvent*) {
    if (from_.isNull()) {
        return;
    }
    if (shown_ < steps) {
        QPainter painter(this);
        paintOldPages(painter, geometry());
    }
    Q_EMIT framePainted(shown_);
}

} // namespace tarvilo
