#include "pagereader/SpreadCrossFade.h"

#include "design/TarviloSurface.h"
#include "design/TarviloTheme.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define TARVILO_MIX_AVX2 1
#endif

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
    connect(&animation_, &QVariantAnimation::finished, this, [this] { end(true); });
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
    while (last - chunk > first &&
           std::memcmp(a + last - chunk, b + last - chunk, sizeof(QRgb) * chunk) == 0) {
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

std::optional<QRegion> SpreadCrossFade::differingArea(const QImage& from, const QImage& to,
                                                      const QPointF& at) {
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
    // Adds `pixels`, out to whole points: the fade's area is in points. What that takes in must be painted
    // exactly.
    const auto add = [&](const QRect& pixels) {
        const QRect points =
            QRectF((QPointF(pixels.topLeft()) + origin) / ratio, QSizeF(pixels.size()) / ratio)
                .toAlignedRect();
        const QPoint first(static_cast<int>(std::floor(points.left() * ratio - origin.x() + 1e-6)),
                           static_cast<int>(std::floor(points.top() * ratio - origin.y() + 1e-6)));
        const QPoint end(static_cast<int>(std::ceil((points.right() + 1) * ratio - origin.x() - 1e-6)),
                         static_cast<int>(std::ceil((points.bottom() + 1) * ratio - origin.y() - 1e-6)));
        const QRect taken(first, end - QPoint(1, 1));
        if (!image.contains(taken) || !opaqueInBoth(from, to, taken)) {
            return false;
        }
        area += points;
        return true;
    };
    // Bands one under the other whose columns differ little make one rectangle: fewer rectangles cost less
    // to clip to and to send to the screen than the few pixels more they take in.
    QRect run;
    qint64 runPixels = 0;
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
        const QRect band(left, top, right - left, bottom - top);
        const QRect joined = run.united(band);
        const qint64 joinedPixels = qint64(joined.width()) * joined.height();
        const qint64 bandPixels = qint64(band.width()) * band.height();
        if (!run.isEmpty() && run.bottom() + 1 == top &&
            joinedPixels - runPixels - bandPixels <= joinedPixels / wasteShare) {
            run = joined;
            runPixels += bandPixels;
            continue;
        }
        if (!run.isEmpty() && !add(run)) {
            return std::nullopt;
        }
        run = band;
        runPixels = bandPixels;
    }
    if (!run.isEmpty() && !add(run)) {
        return std::nullopt;
    }
    return area;
}

std::optional<QRegion> SpreadCrossFade::differencesFrom(const std::vector<Generation>& generations,
                                                        const std::vector<Picture>& shown,
                                                        const QRect& area) {
    if (shown.empty() || generations.empty()) {
        return std::nullopt;
    }
    QRegion differences;
    for (const Generation& generation : generations) {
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

QImage SpreadCrossFade::underPagesPixels(const QRectF& area, qreal ratio,
                                         const UnderPages& underPages) const {
    const QWidget* window = this->window();
    const QWidget* parent = parentWidget();
    if (!underPages || !window || !parent || !(ratio > 0) || window->devicePixelRatioF() != ratio) {
        return {};
    }
    // Painted from the same whole device pixel of the window as the parent paints it, so that the pixels
    // are the window's own.
    const QPointF pixel = (area.topLeft() + QPointF(parent->mapTo(window, QPoint()))) * ratio;
    const auto whole = [](qreal value) { return std::abs(value - std::round(value)) < 1e-6; };
    const QSizeF size = area.size() * ratio;
    if (!whole(pixel.x()) || !whole(pixel.y()) || !whole(size.width()) || !whole(size.height())) {
        return {};
    }
    QImage pixels(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    pixels.setDevicePixelRatio(ratio);
    pixels.fill(backdropOf(*parent));
    QPainter painter(&pixels);
    painter.translate(-area.topLeft());
    underPages(painter);
    return pixels;
}

std::optional<std::pair<std::vector<SpreadCrossFade::Generation>, std::vector<SpreadCrossFade::Picture>>>
SpreadCrossFade::alignedWithShown(const std::vector<Picture>& shown, const UnderPages& underPages) const {
    if (shown.empty() || generations_.empty()) {
        return std::nullopt;
    }
    std::vector<Picture> strips;
    std::vector<Generation> generations = generations_;
    for (Generation& generation : generations) {
        std::vector<Picture> pictures;
        for (const Picture& old : generation.pictures) {
            const auto same = std::find_if(shown.begin(), shown.end(), [&old](const Picture& now) {
                return now.at == old.at && now.image.size() == old.image.size();
            });
            if (same != shown.end()) {
                pictures.push_back(old);
                continue;
            }
            // A new page over the same columns whose image ends where the old one does, lower down.
            const qreal ratio = old.image.devicePixelRatio();
            const auto under = std::find_if(shown.begin(), shown.end(), [&](const Picture& now) {
                const qreal rows = (now.at.y() - old.at.y()) * ratio;
                return now.at.x() == old.at.x() && now.image.devicePixelRatio() == ratio &&
                       now.image.format() == old.image.format() && now.image.width() == old.image.width() &&
                       rows > 0.5 && std::abs(rows - std::round(rows)) < 1e-6 &&
                       std::lround(rows) + now.image.height() == old.image.height();
            });
            if (under == shown.end() || (old.image.format() != QImage::Format_ARGB32_Premultiplied &&
                                         old.image.format() != QImage::Format_RGB32)) {
                return std::nullopt;
            }
            const int rows = static_cast<int>(std::lround((under->at.y() - old.at.y()) * ratio));
            // The part where the new page lies, on the old image's pixels (kept while the part is).
            auto* kept = new QImage(old.image);
            QImage lower(
                kept->constScanLine(rows), kept->width(), kept->height() - rows, kept->bytesPerLine(),
                kept->format(), [](void* image) { delete static_cast<QImage*>(image); }, kept);
            lower.setDevicePixelRatio(ratio);
            pictures.push_back({lower, under->at});
            // The strip above it as it shows under the new pages, which draw nothing there, and the old
            // page's strip laid over that: the old page showed over the same.
            const QPointF stripAt = old.at;
            const QSize stripSize(old.image.width(), rows);
            auto strip = std::find_if(strips.begin(), strips.end(), [&](const Picture& picture) {
                return picture.at == stripAt && picture.image.size() == stripSize;
            });
            if (strip == strips.end()) {
                QImage backdrop =
                    underPagesPixels(QRectF(stripAt, QSizeF(stripSize) / ratio), ratio, underPages);
                if (backdrop.isNull() || backdrop.size() != stripSize) {
                    return std::nullopt;
                }
                if (backdrop.format() != old.image.format()) {
                    backdrop.convertTo(old.image.format());
                }
                strips.push_back({backdrop, stripAt});
                strip = std::prev(strips.end());
            }
            QImage over = strip->image.copy();
            over.setDevicePixelRatio(ratio);
            {
                QPainter painter(&over);
                painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
                painter.drawImage(QPoint(), old.image, QRect(QPoint(), stripSize));
            }
            pictures.push_back({over, stripAt});
        }
        generation.pictures = std::move(pictures);
    }
    if (strips.empty()) {
        return std::nullopt;
    }
    // Every generation lays a picture over each strip.
    for (const Generation& generation : generations) {
        if (generation.pictures.size() != shown.size() + strips.size()) {
            return std::nullopt;
        }
    }
    std::vector<Picture> aligned = shown;
    aligned.insert(aligned.end(), strips.begin(), strips.end());
    return std::pair{std::move(generations), std::move(aligned)};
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

void SpreadCrossFade::start(const QRect& area, std::vector<Picture> shown, std::function<bool()> stillShown,
                            UnderPages underPages) {
    pending_ = false;
    newArea_ = area;
    std::optional<QRegion> differences = differencesFrom(generations_, shown, area);
    if (!differences && underPages) {
        // An old page that reaches above a new one (the last-read ribbon it carried) fades out over what
        // shows there as the pages are now.
        if (auto aligned = alignedWithShown(shown, underPages)) {
            differences = differencesFrom(aligned->first, aligned->second, area);
            if (differences) {
                generations_ = std::move(aligned->first);
                shown = std::move(aligned->second);
            }
        }
    }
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
        pagesChanged_ = false;
        setAttribute(Qt::WA_OpaquePaintEvent, true);
        setMask(differences_.translated(-geometry.topLeft()));
    } else {
        coverWholePages();
    }
    shown_ = 0;
    Q_EMIT starting(!differences_.isEmpty());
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
    if (!differences_.isEmpty() && stillShown_ && std::exchange(pagesChanged_, false) && !stillShown_()) {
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
        end(false);
    }
}

void SpreadCrossFade::end(bool ran) {
    paintedWhole_ = false;
    if (ran && !differences_.isEmpty() && isVisible() && (!stillShown_ || stillShown_())) {
        shown_ = steps;
        repaint();
    }
    if (paintedWhole_) {
        // What lies under the fade shows in the window's buffer as it paints: hidden without repainting it.
        setUpdatesEnabled(false);
        hide();
        setUpdatesEnabled(true);
    } else {
        hide();
    }
    paintedWhole_ = false;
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

namespace {

/// `over` at `alpha` 255ths over `under` (both opaque), channel by channel, rounded to the nearest level.
inline QRgb mixed(QRgb over, QRgb under, uint alpha) {
    const uint rest = 255 - alpha;
    uint low = (over & 0xff00ff) * alpha + (under & 0xff00ff) * rest;
    low = ((low + ((low >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    uint high = ((over >> 8) & 0xff00ff) * alpha + ((under >> 8) & 0xff00ff) * rest;
    high = (high + ((high >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return high | low;
}

#if defined(TARVILO_MIX_AVX2)
/// `mixRow` eight pixels at a time, for processors that have the instructions.
__attribute__((target("avx2"))) void mixRowAvx2(QRgb* out, const QRgb* under, const QRgb* over, int count,
                                                uint alpha) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i overShare = _mm256_set1_epi16(static_cast<short>(alpha));
    const __m256i underShare = _mm256_set1_epi16(static_cast<short>(255 - alpha));
    const __m256i half = _mm256_set1_epi16(0x80);
    int at = 0;
    for (; at + 8 <= count; at += 8) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(over + at));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(under + at));
        // Unpacking and packing go lane by lane: the pixels keep their order.
        __m256i low = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(a, zero), overShare),
                                       _mm256_mullo_epi16(_mm256_unpacklo_epi8(b, zero), underShare));
        __m256i high = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(a, zero), overShare),
                                        _mm256_mullo_epi16(_mm256_unpackhi_epi8(b, zero), underShare));
        // Divided by 255, rounded: (sum + sum / 256 + 128) / 256.
        low = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(low, _mm256_srli_epi16(low, 8)), half), 8);
        high =
            _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(high, _mm256_srli_epi16(high, 8)), half), 8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + at), _mm256_packus_epi16(low, high));
    }
    for (; at < count; ++at) {
        out[at] = mixed(over[at], under[at], alpha);
    }
}

const bool hasAvx2 = __builtin_cpu_supports("avx2");
#endif

/// `count` pixels of `over` at `alpha` 255ths over `under` into `out` (which may be `under`).
void mixRow(QRgb* out, const QRgb* under, const QRgb* over, int count, uint alpha) {
#if defined(TARVILO_MIX_AVX2)
    if (hasAvx2) {
        mixRowAvx2(out, under, over, count, alpha);
        return;
    }
#endif
    int at = 0;
#if defined(__SSE2__)
    // Four pixels at a time, each channel widened to 16 bits: a level times 255 fits.
    const __m128i zero = _mm_setzero_si128();
    const __m128i overShare = _mm_set1_epi16(static_cast<short>(alpha));
    const __m128i underShare = _mm_set1_epi16(static_cast<short>(255 - alpha));
    const __m128i half = _mm_set1_epi16(0x80);
    const auto mix = [&](__m128i a, __m128i b) {
        __m128i sum = _mm_add_epi16(_mm_mullo_epi16(a, overShare), _mm_mullo_epi16(b, underShare));
        sum = _mm_add_epi16(_mm_add_epi16(sum, _mm_srli_epi16(sum, 8)), half);
        return _mm_srli_epi16(sum, 8);
    };
    for (; at + 4 <= count; at += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(over + at));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + at));
        const __m128i low = mix(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero));
        const __m128i high = mix(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), _mm_packus_epi16(low, high));
    }
#endif
    for (; at < count; ++at) {
        out[at] = mixed(over[at], under[at], alpha);
    }
}

/// The 255ths a painter at `opacity` lays an image with.
uint alphaOf(qreal opacity) {
    return (static_cast<uint>(qRound(opacity * 256)) * 255) >> 8;
}

} // namespace

bool SpreadCrossFade::paintDifferencesInPlace(QPainter& painter, const std::vector<qreal>& opacities) const {
    // The painter paints into an image (the window's buffer) at whole device pixels, at the pictures' ratio.
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image) {
        return false;
    }
    const auto* target = static_cast<const QImage*>(engine->paintDevice());
    const QTransform transform = painter.deviceTransform();
    const QRegion clip = engine->systemClip();
    if ((target->format() != QImage::Format_RGB32 &&
         target->format() != QImage::Format_ARGB32_Premultiplied) ||
        transform.type() > QTransform::TxScale || transform.m11() != transform.m22() || clip.isEmpty()) {
        return false;
    }
    const auto whole = [](qreal value) { return std::abs(value - std::round(value)) < 1e-6; };
    /// The new pages' images, each with the old pages' images of the same place, oldest first.
    struct Stack {
        QRect pixels;
        const QImage* shown = nullptr;
        std::vector<std::pair<const QImage*, uint>> old;
    };
    std::vector<Stack> stacks;
    for (const Picture& picture : shownPictures_) {
        const QPointF corner = transform.map(picture.at);
        if (picture.image.devicePixelRatio() != transform.m11() || !whole(corner.x()) || !whole(corner.y())) {
            return false;
        }
        Stack stack{QRect(corner.toPoint(), picture.image.size()), &picture.image, {}};
        for (std::size_t at = 0; at < generations_.size(); ++at) {
            if (opacities[at] <= 0) {
                continue;
            }
            const auto same =
                std::find_if(generations_[at].pictures.begin(), generations_[at].pictures.end(),
                             [&picture](const Picture& old) {
                                 return old.at == picture.at && old.image.size() == picture.image.size();
                             });
            if (same == generations_[at].pictures.end()) {
                return false;
            }
            stack.old.emplace_back(&same->image, alphaOf(opacities[at]));
        }
        stacks.push_back(std::move(stack));
    }
    // The painter has the window's buffer as it is; its pixels are written here in place.
    auto* bits = const_cast<uchar*>(target->constBits());
    const qsizetype stride = target->bytesPerLine();
    for (const QRect& rect : clip) {
        for (const Stack& stack : stacks) {
            const QRect area = rect.intersected(stack.pixels).intersected(target->rect());
            if (area.isEmpty()) {
                continue;
            }
            const QPoint from = area.topLeft() - stack.pixels.topLeft();
            for (int row = 0; row < area.height(); ++row) {
                auto* out = reinterpret_cast<QRgb*>(bits + (area.top() + row) * stride) + area.left();
                const auto rowOf = [&](const QImage* image) {
                    return reinterpret_cast<const QRgb*>(image->constScanLine(from.y() + row)) + from.x();
                };
                const QRgb* under = rowOf(stack.shown);
                if (stack.old.empty()) {
                    std::memcpy(out, under, sizeof(QRgb) * area.width());
                    continue;
                }
                for (const auto& [image, alpha] : stack.old) {
                    mixRow(out, under, rowOf(image), area.width(), alpha);
                    under = out;
                }
            }
        }
    }
    return true;
}

void SpreadCrossFade::paintEvent(QPaintEvent* event) {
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
    if (!differences_.isEmpty() && paintDifferencesInPlace(painter, opacities)) {
        paintedWhole_ = shown_ == steps;
        Q_EMIT framePainted(shown_);
        return;
    }
    if (!differences_.isEmpty()) {
        // Opaque over what differs: the new pages' pixels, the old ones laid over them, one rectangle at a
        // time (a painter clipped to a rectangle copies and blends images straight, where one clipped to
        // many rectangles goes pixel run by pixel run).
        const auto lay = [&painter](const Picture& picture, const QRect& area) {
            const QRectF target = QRectF(area).intersected(picture.area());
            if (!target.isEmpty()) {
                const qreal ratio = picture.image.devicePixelRatio();
                painter.drawImage(target, picture.image,
                                  QRectF((target.topLeft() - picture.at) * ratio, target.size() * ratio));
            }
        };
        for (const QRect& rect : event->region().translated(pos())) {
            painter.setClipRect(rect);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.setOpacity(1);
            for (const Picture& picture : shownPictures_) {
                lay(picture, rect);
            }
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            for (std::size_t at = 0; at < generations_.size(); ++at) {
                if (opacities[at] > 0) {
                    painter.setOpacity(opacities[at]);
                    for (const Picture& picture : generations_[at].pictures) {
                        lay(picture, rect);
                    }
                }
            }
        }
        Q_EMIT framePainted(shown_);
        return;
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
