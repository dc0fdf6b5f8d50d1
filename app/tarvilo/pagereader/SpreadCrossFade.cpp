#include "pagereader/SpreadCrossFade.h"

#include "design/TarviloSurface.h"
#include "design/TarviloTheme.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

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

namespace {

/// The first and one past the last pixel where rows `a` and `b` of `width` pixels differ; none when alike.
std::optional<std::pair<int, int>> differingColumns(const QRgb* a, const QRgb* b, int width) {
    if (std::memcmp(a, b, sizeof(QRgb) * width) == 0) {
        return std::nullopt;
    }
    constexpr int chunk = 16;
    int first = 0;
    while (first + chunk <= width && std::memcmp(a + first, b + first, sizeof(QRgb) * chunk) == 0) {
        first += chunk;
    }
    while (a[first] == b[first]) {
        ++first;
    }
    int last = width;
    while (last - chunk > first && std::memcmp(a + last - chunk, b + last - chunk, sizeof(QRgb) * chunk) == 0) {
        last -= chunk;
    }
    while (a[last - 1] == b[last - 1]) {
        --last;
    }
    return std::pair{first, last};
}

/// Whether the pixels of `pixels` are opaque in both `a` and `b`.
bool opaqueInBoth(const QImage& a, const QImage& b, const QRect& pixels) {
    QRgb all = 0xffffffff;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            all &= rowA[x] & rowB[x];
        }
    }
    return qAlpha(all) == 255;
}

} // namespace

std::optional<QRegion> SpreadCrossFade::differingArea(const QImage& from, const QImage& to, const QPointF& at) {
    const bool fourBytes =
        to.format() == QImage::Format_ARGB32_Premultiplied || to.format() == QImage::Format_RGB32;
    if (to.isNull() || !fourBytes || from.format() != to.format() || from.size() != to.size() ||
        from.devicePixelRatio() != to.devicePixelRatio()) {
        return std::nullopt;
    }
    const qreal ratio = to.devicePixelRatio();
    const QPointF origin = at * ratio;
    const QRect image = to.rect();
    QRegion area;
    for (int top = 0; top < to.height(); top += bandRows) {
        const int bottom = std::min(top + bandRows, to.height());
        int left = to.width();
        int right = 0;
        for (int y = top; y < bottom; ++y) {
            const std::optional<std::pair<int, int>> columns =
                differingColumns(reinterpret_cast<const QRgb*>(from.constScanLine(y)),
                                 reinterpret_cast<const QRgb*>(to.constScanLine(y)), to.width());
            if (columns) {
                left = std::min(left, columns->first);
                right = std::max(right, columns->second);
            }
        }
        if (left >= right) {
            continue;
        }
        // Out to whole points: the fade's area is in points. What that takes in must be painted exactly.
        const QRect points =
            QRectF((QPointF(left, top) + origin) / ratio, QSizeF(right - left, bottom - top) / ratio).toAlignedRect();
        const QPoint first(static_cast<int>(std::floor(points.left() * ratio - origin.x() + 1e-6)),
                           static_cast<int>(std::floor(points.top() * ratio - origin.y() + 1e-6)));
        const QPoint end(static_cast<int>(std::ceil((points.right() + 1) * ratio - origin.x() - 1e-6)),
                         static_cast<int>(std::ceil((points.bottom() + 1) * ratio - origin.y() - 1e-6)));
        const QRect pixels(first, end - QPoint(1, 1));
        if (!image.contains(pixels) || !opaqueInBoth(from, to, pixels)) {
            return std::nullopt;
        }
        area += points;
    }
    return area;
}

std::optional<QRegion> SpreadCrossFade::differencesFrom(const std::vector<Picture>& shown,
                                                        const QRect& area) const {
    if (shown.empty() || generations_.empty()) {
        return std::nullopt;
    }
    QRegion differences;
    for (const Generation& generation : generations_) {
        if (generation.area != area || generation.pictures.size() != shown.size()) {
            return std::nullopt;
        }
        for (const Picture& now : shown) {
            const auto before = std::find_if(
                generation.pictures.begin(), generation.pictures.end(), [&now](const Picture& picture) {
                    return picture.at == now.at && picture.image.size() == now.image.size();
                });
            if (before == generation.pictures.end()) {
                return std::nullopt;
            }
            const std::optional<QRegion> differing = differingArea(before->image, now.image, now.at);
            if (!differing) {
                return std::nullopt;
            }
            differences += *differing;
        }
    }
    return differences;
}

QRect SpreadCrossFade::wholeArea() const {
    // The old pages, and the new ones where they reach past the old pages' area.
    QRectF covered;
    for (const Generation& generation : generations_) {
        for (const Picture& picture : generation.pictures) {
            if (!picture.image.isNull()) {
                covered = covered.united(picture.area());
            }
        }
        const QRegion past = QRegion(newArea_).subtracted(generation.area);
        if (!past.isEmpty()) {
            covered = covered.united(past.boundingRect());
        }
    }
    return covered.toAlignedRect();
}

void SpreadCrossFade::start(const QRect& area, std::vector<Picture> shown, std::function<bool()> stillShown) {
    pending_ = false;
    newArea_ = area;
    const std::optional<QRegion> differences = differencesFrom(shown, area);
    if (differences && differences->isEmpty()) {
        // The new pages show what the old ones did: there is nothing to fade.
        generations_.clear();
        return;
    }
    const QRect geometry = differences ? differences->boundingRect() : wholeArea();
    if (geometry.isEmpty()) {
        generations_.clear();
        return;
    }
    animation_.stop();
    // Set while hidden: a mask set on a widget shown repaints what it uncovers.
    setGeometry(geometry);
    if (differences) {
        // Opaque over what differs only: nothing under it paints while it runs.
        differences_ = *differences;
        shownPictures_ = std::move(shown);
        stillShown_ = std::move(stillShown);
        setAttribute(Qt::WA_OpaquePaintEvent, true);
        setMask(differences_.translated(-geometry.topLeft()));
    } else {
        coverWholePages();
    }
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

void SpreadCrossFade::coverWholePages() {
    differences_ = QRegion();
    shownPictures_.clear();
    stillShown_ = {};
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    clearMask();
    const QRect whole = wholeArea();
    if (geometry() != whole) {
        setGeometry(whole);
    }
    // The pages under it paint again, and the old pages are laid over them.
    update();
}

void SpreadCrossFade::advance(qreal progress) {
    if (generations_.empty()) {
        return;
    }
    if (!differences_.isEmpty() && stillShown_ && !stillShown_()) {
        // Something other than the images it paints shows on the new pages now.
        coverWholePages();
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
    differences_ = QRegion();
    shownPictures_.clear();
    stillShown_ = {};
    clearMask();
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
    if (!differences_.isEmpty()) {
        // Opaque over what differs: the new pages' pixels, the old ones laid over them.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const Picture& picture : shownPictures_) {
            painter.drawImage(picture.at, picture.image);
        }
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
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
