#include "reader/mushaf/MushafFoldShading.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <optional>
#include <vector>

namespace tarvilo {

namespace {

/// The pictures kept, the most recently used last: the two sides of a spread in a look or two.
constexpr std::size_t keptPictures = 4;

/// The pictures every thread shares: pages composed ahead on a worker shade the same places as the reader's
/// own pages. Pictures are plain images, copied out under the lock and drawn outside it.
struct SharedPictures {
    std::mutex lock;
    std::vector<MushafFoldShading::Picture> pictures;
};

SharedPictures& sharedPictures() {
    static auto* shared = new SharedPictures;
    return *shared;
}

std::atomic<int>& picturesDrawnCount() {
    static std::atomic<int> drawn{0};
    return drawn;
}

} // namespace

void MushafFoldShading::fill(QPainter& painter, const QRectF& rect, bool atRight, const QColor& color,
                             const QRectF& sheet, qreal radius) {
    QLinearGradient gradient(atRight ? rect.topRight() : rect.topLeft(),
                             atRight ? rect.topLeft() : rect.topRight());
    QColor clear = color;
    clear.setAlphaF(0);
    gradient.setColorAt(0, color);
    gradient.setColorAt(1, clear);
    QPainterPath rounded;
    rounded.addRoundedRect(sheet, radius, radius);
    painter.setClipPath(rounded);
    painter.fillRect(rect, gradient);
}

void MushafFoldShading::paint(QPainter& painter, const QRectF& rect, bool atRight, const QColor& color,
                              const QRectF& sheet, qreal radius) {
    const QTransform device = painter.deviceTransform();
    // The picture stands for the fill only where copying it blends as the fill would: plain source-over,
    // nothing clipped by the caller, a painter that only moves and scales.
    if (device.type() > QTransform::TxScale || painter.hasClipping() || painter.opacity() != 1 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver || rect.isEmpty()) {
        fill(painter, rect, atRight, color, sheet, radius);
        return;
    }
    const QPoint whole(static_cast<int>(std::floor(device.dx())), static_cast<int>(std::floor(device.dy())));
    const QTransform placement = device * QTransform::fromTranslate(-whole.x(), -whole.y());
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    const auto same = [&](const Picture& picture) {
        return picture.rect == rect && picture.atRight == atRight && picture.color == color.rgba() &&
               picture.sheet == sheet && picture.radius == radius && picture.placement == placement &&
               picture.antialiased == antialiased;
    };
    SharedPictures& shared = sharedPictures();
    std::optional<Picture> kept;
    {
        const std::lock_guard guard(shared.lock);
        const auto found = std::find_if(shared.pictures.begin(), shared.pictures.end(), same);
        if (found != shared.pictures.end()) {
            std::rotate(found, found + 1, shared.pictures.end());
            kept = shared.pictures.back();
        }
    }
    if (!kept) {
        Picture picture{rect, atRight, color.rgba(), sheet, radius, placement, antialiased, {}, {}};
        // Whole device pixels around the fill, with one to spare for its antialiased edges.
        const QRect pixels = placement.mapRect(rect).toAlignedRect().adjusted(-1, -1, 1, 1);
        picture.image = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        if (picture.image.isNull()) {
            fill(painter, rect, atRight, color, sheet, radius);
            return;
        }
        picture.image.fill(Qt::transparent);
        picture.offset = pixels.topLeft();
        QPainter drawing(&picture.image);
        drawing.setRenderHints(painter.renderHints());
        drawing.setTransform(placement * QTransform::fromTranslate(-pixels.left(), -pixels.top()));
        fill(drawing, rect, atRight, color, sheet, radius);
        drawing.end();
        ++picturesDrawnCount();
        kept = picture;
        std::vector<Picture> dropped;
        const std::lock_guard guard(shared.lock);
        if (std::none_of(shared.pictures.begin(), shared.pictures.end(), same)) {
            if (shared.pictures.size() >= keptPictures) {
                // Freed once the lock is let go.
                dropped.push_back(std::move(shared.pictures.front()));
                shared.pictures.erase(shared.pictures.begin());
            }
            shared.pictures.push_back(std::move(picture));
        }
    }
    const Picture* found = &*kept;
    // Copied in device pixels: the painter's transform, its scale to the device's pixel ratio with it,
    // undone.
    painter.save();
    painter.resetTransform();
    painter.setWorldTransform(painter.deviceTransform().inverted());
    painter.drawImage(QPointF(whole + found->offset), found->image);
    painter.restore();
}

int MushafFoldShading::picturesDrawn() {
    return picturesDrawnCount();
}

} // namespace tarvilo
