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
    // Every pixel is painted: the pages under the fade are left alone while it runs.
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
    animation_.setDuration(durationMilliseconds);
    animation_.setEasingCurve(curve());
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    connect(&animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { advance(value.toReal()); });
    connect(&animation_, &QVariantAnimation::finished, this, &SpreadCrossFade::end);
}

namespace {

/// `image` made ready for an opaque picture of `size` points at `ratio`, its pixels kept when it has that
/// size already.
void prepare(QImage& image, const QSize& size, qreal ratio) {
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    if (image.size() != pixels || image.format() != QImage::Format_RGB32) {
        image = QImage(pixels, QImage::Format_RGB32);
    }
    image.setDevicePixelRatio(ratio);
}

} // namespace

void SpreadCrossFade::draw(QWidget& pages, const QRect& area, QImage& image) const {
    prepare(image, area.size(), pages.devicePixelRatioF());
    image.fill(backdropOf(*parentWidget()));
    pages.render(&image, pages.pos() - area.topLeft(), QRegion(), QWidget::DrawChildren);
}

void SpreadCrossFade::takeOldPages(QWidget& pages) {
    changed_ = clock_();
    pending_ = true;
    if (isRunning() && !to_.isNull()) {
        // The frame as it stands, composed in the new pages' picture: the old pages blended over them. The
        // old pages' picture then serves as the memory of the next new one.
        {
            QPainter painter(&to_);
            painter.setOpacity(1 - static_cast<qreal>(shown_) / steps);
            painter.drawImage(QPoint(0, 0), from_);
        }
        from_.swap(to_);
        oldArea_ = geometry();
        return;
    }
    oldArea_ = pages.geometry();
    draw(pages, oldArea_, from_);
}

void SpreadCrossFade::start(QWidget& pages) {
    pending_ = false;
    if (from_.isNull() || oldArea_.isEmpty()) {
        release();
        return;
    }
    animation_.stop();
    const QRect area = oldArea_.united(pages.geometry());
    setGeometry(area);
    if (area != oldArea_) {
        // The old pages lie elsewhere, or are smaller: their picture is laid into one of the fade's area,
        // composed in the memory of the new pages' picture.
        prepare(to_, area.size(), from_.devicePixelRatio());
        to_.fill(backdropOf(*parentWidget()));
        QPainter(&to_).drawImage(oldArea_.topLeft() - area.topLeft(), from_);
        from_.swap(to_);
    }
    oldArea_ = QRect();
    draw(pages, area, to_);
    newPages_ = &pages;
    newPagesStale_ = false;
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
    if (to_.isNull()) {
        return;
    }
    if (newPagesStale_ && newPages_) {
        newPagesStale_ = false;
        draw(*newPages_, geometry(), to_);
        update();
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
    newPages_ = nullptr;
    // A picture taken for the fade about to start stays; those of the fade that ended go.
    if (!pending_) {
        release();
    }
}

void SpreadCrossFade::release() {
    from_ = QImage();
    to_ = QImage();
}

void SpreadCrossFade::paintEvent(QPaintEvent* event) {
    if (to_.isNull() || from_.isNull()) {
        return;
    }
    QPainter painter(this);
    const QRect area = event->rect();
    const auto source = [&area](const QImage& image) {
        return QRectF(QPointF(area.topLeft()) * image.devicePixelRatio(),
                      QSizeF(area.size()) * image.devicePixelRatio());
    };
    painter.drawImage(area, to_, source(to_));
    if (shown_ < steps) {
        painter.setOpacity(1 - static_cast<qreal>(shown_) / steps);
        painter.drawImage(area, from_, source(from_));
    }
    Q_EMIT framePainted(shown_);
}

} // namespace tarvilo
