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

QRectF SpreadCrossFade::Picture::area() const {
    return {at, image.deviceIndependentSize()};
}

SpreadCrossFade::Picture SpreadCrossFade::pictureOf(QWidget& widget, const QWidget& parent) {
    const qreal ratio = widget.devicePixelRatioF();
    QImage image((QSizeF(widget.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const QPoint at = &widget == &parent ? QPoint() : widget.mapTo(&parent, QPoint());
    return {image, QPointF(at)};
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

void SpreadCrossFade::takeOldPages(std::vector<Picture> pages, const QRect& area) {
    changed_ = clock_();
    pending_ = true;
    if (!isRunning() || generations_.empty()) {
        generations_.clear();
        generations_.push_back({std::move(pages), area, 1});
        return;
    }
    // The frame as it stands: the older pages at what is left of their shares over the pages shown now.
    const qreal shown = static_cast<qreal>(shown_) / steps;
    for (Generation& generation : generations_) {
        generation.share *= 1 - shown;
    }
    generations_.push_back({std::move(pages), area, shown});
    std::erase_if(generations_, [](const Generation& generation) { return generation.share <= 0; });
    while (generations_.size() > static_cast<std::size_t>(maxGenerations)) {
        generations_[1].share += generations_.front().share;
        generations_.erase(generations_.begin());
    }
}

void SpreadCrossFade::start(const QRect& area) {
    pending_ = false;
    // The fade lies over the old pages, and over the new ones where they reach past the old pages' area.
    QRectF covered;
    for (const Generation& generation : generations_) {
        for (const Picture& picture : generation.pictures) {
            if (!picture.image.isNull()) {
                covered = covered.united(picture.area());
            }
        }
        const QRegion past = QRegion(area).subtracted(generation.area);
        if (!past.isEmpty()) {
            covered = covered.united(past.boundingRect());
        }
    }
    const QRect geometry = covered.toAlignedRect();
    if (geometry.isEmpty()) {
        generations_.clear();
        return;
    }
    animation_.stop();
    setGeometry(geometry);
    newArea_ = area;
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
    if (generations_.empty()) {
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
    // The old pages taken for the fade about to start stay; those of the fade that ended go.
    if (!pending_) {
        generations_.clear();
    }
}

std::vector<SpreadCrossFade::Picture> SpreadCrossFade::pictures() const {
    std::vector<Picture> pictures;
    for (const Generation& generation : generations_) {
        pictures.insert(pictures.end(), generation.pictures.begin(), generation.pictures.end());
    }
    return pictures;
}

qint64 SpreadCrossFade::ownBytes() const {
    qint64 bytes = 0;
    for (const Generation& generation : generations_) {
        for (const Picture& picture : generation.pictures) {
            if (!picture.image.isNull() && picture.image.isDetached()) {
                bytes += picture.image.sizeInBytes();
            }
        }
    }
    return bytes;
}

void SpreadCrossFade::paintEvent(QPaintEvent*) {
    if (generations_.empty()) {
        return;
    }
    QPainter painter(this);
    painter.translate(-QPointF(pos()));
    // Each generation's share of the frame is what is left of it as the new pages show. Laid oldest first,
    // each one's opacity is its share of what the newer ones leave of it.
    const qreal left = 1 - static_cast<qreal>(shown_) / steps;
    std::vector<qreal> opacities(generations_.size(), 0);
    qreal above = 0;
    for (std::size_t at = generations_.size(); at-- > 0;) {
        const qreal share = generations_[at].share * left;
        opacities[at] = above < 1 ? std::clamp(share / (1 - above), 0.0, 1.0) : 0;
        above += share;
    }
    const QColor backdrop = backdropOf(*parentWidget());
    for (std::size_t at = 0; at < generations_.size(); ++at) {
        if (opacities[at] <= 0) {
            continue;
        }
        painter.setOpacity(opacities[at]);
        // Where the new pages reach past where these lay, the backdrop showed.
        for (const QRect& past : QRegion(newArea_).subtracted(generations_[at].area)) {
            painter.fillRect(past, backdrop);
        }
        for (const Picture& picture : generations_[at].pictures) {
            painter.drawImage(picture.at, picture.image);
        }
    }
    Q_EMIT framePainted(shown_);
}

} // namespace tarvilo
