/*
 * Measures and paints a player scene held as plain lists of fills, texts, symbols and hit areas.
 * Layout code uses `lineHeight`, `width` and `addProgress` to build the lists in left-to-right
 * coordinates; `paint` then draws them in a fixed order, converting each rectangle for the layout
 * direction as it goes. Formats, text measures and symbol images are kept in static caches shared
 * by all scenes. These caches have no lock, so measuring and painting must stay on one thread.
 */
#include "playback/PlayerScene.h"

#include "design/components/TarviloShapePainter.h"
#include "design/components/TarviloSymbol.h"
#include "design/components/TarviloVisualRect.h"
#include "playback/PlayerSceneProgress.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QStyle>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

namespace tarvilo {

namespace {

/// The symbols drawn so far, rendered once per name, colour, size and pixel ratio: the design's SVG is
/// parsed only when one of them is new.
const QImage& symbolImage(const QString& name, const QColor& color, const QSizeF& size, qreal ratio) {
    static std::map<std::tuple<QString, QRgb, qreal, qreal, qreal>, QImage> images;
    const auto key = std::make_tuple(name, color.rgba(), size.width(), size.height(), ratio);
    auto found = images.find(key);
    if (found == images.end()) {
        // The image holds device pixels while painting uses logical units: a 16 by 16 symbol at
        // ratio 2 becomes 32 by 32 pixels, yet is still painted into a 16 by 16 rectangle.
        QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        image.setDevicePixelRatio(ratio);
        {
            // The inner scope ends the painter before the image is copied into the map.
            QPainter painter(&image);
            TarviloSymbol::paint(painter, name, QRectF(QPointF(0, 0), size), color);
        }
        found = images.emplace(key, image).first;
    }
    // The reference stays valid because entries are never removed and a map does not move them.
    return found->second;
}

/// The last few answers of a text measure: a scene laid out or painted again asks again for the same texts
/// (the reciter, the button titles), which are then not shaped again.
template <typename Key, typename Value> class RecentAnswers {
public:
    template <typename Measure> const Value& get(const Key& key, Measure measure) {
        for (const auto& entry : entries_) {
            if (entry && entry->first == key) {
                return entry->second;
            }
        }
        // Slots are refilled in turn whether or not their answers were used lately: the 17th new
        // key replaces the first. A returned reference is therefore good only until its slot comes
        // round again.
        auto& slot = entries_[next_];
        next_ = (next_ + 1) % entries_.size();
        slot.emplace(key, measure());
        return slot->second;
    }

private:
    std::array<std::optional<std::pair<Key, Value>>, 16> entries_;
    std::size_t next_ = 0;
};

} // namespace

const PlayerScene::Hit* PlayerScene::hit(Control control) const {
    for (const Hit& candidate : hits) {
        if (candidate.control == control) {
            return &candidate;
        }
    }
    return nullptr;
}

// Finds the filled part by colour, corner and height, since its width varies with the progress. At
// zero progress it still returns a rectangle, one of no width that `paint` skips.
std::optional<QRectF> PlayerScene::progressFill() const {
    for (const Fill& fill : fills) {
        if (fill.color == TarviloColorToken::sage && fill.rect.topLeft() == progressTrack.topLeft() &&
            fill.rect.height() == progressTrack.height()) {
            return fill.rect;
        }
    }
    return std::nullopt;
}

QRectF PlayerScene::visual(Qt::LayoutDirection direction, const QRectF& rect) const {
    return TarviloVisualRect::of(direction, size.width(), rect);
}

// The format first resolved for a style is kept for the life of the process, so a later change of
// the style's font does not show here.
const TarviloTextFormat& PlayerScene::format(TarviloTextStyle style) {
    static std::map<int, TarviloTextFormat> formats;
    auto found = formats.find(static_cast<int>(style));
    if (found == formats.end()) {
        found = formats.emplace(static_cast<int>(style), style.format()).first;
    }
    return found->second;
}

qreal PlayerScene::lineHeight(TarviloTextStyle style) {
    return std::ceil(QFontMetricsF(format(style).font).height());
}

// Rounded up so that a box of this width holds the text: an advance of 41.2 gives 42. The style is
// part of the key because the same text differs in width between fonts.
qreal PlayerScene::width(TarviloTextStyle style, const QString& text) {
    static RecentAnswers<std::pair<int, QString>, qreal> widths;
    return widths.get({static_cast<int>(style), text},
                      [&] { return std::ceil(QFontMetricsF(format(style).font).horizontalAdvance(text)); });
}

void PlayerScene::addProgress(const QRectF& track, std::optional<double> fraction) {
    progressTrack = track;
    progress = fraction;
    const qreal radius = track.height() / 2;
    // The track goes in before the filled part, which is painted over it. With a clamped fraction
    // of 0.25, a track 200 wide gets a fill 50 wide.
    fills.push_back({track, radius, TarviloColorToken::border});
    fills.push_back({QRectF(track.topLeft(), QSizeF(track.width() * PlayerSceneProgress::clamped(fraction),
                                                    track.height())),
                     radius, TarviloColorToken::sage});
}

void PlayerScene::paint(QPainter& painter, TarviloTheme theme, Qt::LayoutDirection direction,
                        const QPointF& origin, std::optional<Control> focused) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(origin);
    for (const Fill& fill : fills) {
        if (fill.rect.width() > 0) {
            TarviloShapePainter::fill(painter, visual(direction, fill.rect), fill.radius, theme.color(fill.color));
        }
    }
    painter.setLayoutDirection(direction);
    for (const Text& text : texts) {
        const TarviloTextFormat& textFormat = format(text.style);
        painter.setFont(textFormat.font);
        painter.setPen(theme.color(text.color));
        // The alignment is resolved for the direction here and marked absolute by Qt, so
        // `drawText` does not mirror it a second time under the painter's own layout direction.
        const Qt::Alignment alignment =
            QStyle::visualAlignment(direction, Qt::AlignLeft | (text.wraps ? Qt::AlignTop : Qt::AlignVCenter));
        const QRectF rect = visual(direction, text.rect);
        if (text.wraps) {
            painter.drawText(rect, static_cast<int>(alignment) | Qt::TextWordWrap, text.text);
        } else {
            // The half unit of slack keeps rounding from cutting a text that just fits: one 100.3
            // wide is shown whole in a width of 100. The width is in the key because it decides
            // where the text is cut.
            static RecentAnswers<std::tuple<int, QString, qreal>, QString> elided;
            const QString& shown = elided.get({static_cast<int>(text.style), text.text, rect.width()}, [&] {
                return QFontMetricsF(textFormat.font)
                    .elidedText(text.text, Qt::ElideRight, rect.width() + 0.5);
            });
            painter.drawText(rect, static_cast<int>(alignment), shown);
        }
    }
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    for (const Symbol& symbol : symbols) {
        const QRectF rect = visual(direction, symbol.rect);
        // Only the corner is given, as the image's own pixel ratio already brings it to the size
        // of the rectangle.
        painter.drawImage(rect.topLeft(), symbolImage(symbol.name, theme.color(symbol.color), rect.size(), ratio));
    }
    if (focused) {
        if (const Hit* control = hit(*focused)) {
            QPen ring(theme.color(TarviloColorToken::sageInk), 1, Qt::CustomDashLine);
            ring.setDashPattern({4, 4});
            painter.setPen(ring);
            painter.setBrush(Qt::NoBrush);
            // The ring lies 2 outside the control, and half its shorter side is the radius: a 30
            // by 30 control gets a circle 34 across, a wide one a capsule.
            const QRectF rect = visual(direction, control->rect).adjusted(-2, -2, 2, 2);
            const qreal radius = std::min(rect.height(), rect.width()) / 2;
            painter.drawRoundedRect(rect, radius, radius);
        }
    }
    painter.restore();
}

} // namespace tarvilo
