#include "playback/PlayerScene.h"

#include "design/components/TarviloShapePainter.h"
#include "design/components/TarviloSymbol.h"
#include "design/components/TarviloVisualRect.h"
#include "playback/PlayerSceneProgress.h"

#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QStyle>
#include <cmath>
#include <map>

namespace tarvilo {

namespace {

/// The symbols drawn so far, rendered once per name, colour, size and pixel ratio: the design's SVG is
/// parsed only when one of them is new.
const QImage& symbolImage(const QString& name, const QColor& color, const QSizeF& size, qreal ratio) {
    static QHash<QString, QImage> images;
    const QString key = QStringLiteral("%1|%2|%3x%4|%5")
                            .arg(name)
                            .arg(color.rgba())
                            .arg(size.width())
                            .arg(size.height())
                            .arg(ratio);
    auto found = images.find(key);
    if (found == images.end()) {
        QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        image.setDevicePixelRatio(ratio);
        {
            QPainter painter(&image);
            TarviloSymbol::paint(painter, name, QRectF(QPointF(0, 0), size), color);
        }
        found = images.insert(key, image);
    }
    return found.value();
}

} // namespace

const PlayerScene::Hit* PlayerScene::hit(Control control) const {
    for (const Hit& candidate : hits) {
        if (candidate.control == control) {
            return &candidate;
        }
    }
    return nullptr;
}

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

qreal PlayerScene::width(TarviloTextStyle style, const QString& text) {
    return std::ceil(QFontMetricsF(format(style).font).horizontalAdvance(text));
}

void PlayerScene::addProgress(const QRectF& track, std::optional<double> fraction) {
    progressTrack = track;
    progress = fraction;
    const qreal radius = track.height() / 2;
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
        const Qt::Alignment alignment =
            QStyle::visualAlignment(direction, Qt::AlignLeft | (text.wraps ? Qt::AlignTop : Qt::AlignVCenter));
        const QRectF rect = visual(direction, text.rect);
        if (text.wraps) {
            painter.drawText(rect, static_cast<int>(alignment) | Qt::TextWordWrap, text.text);
        } else {
            const QString shown =
                QFontMetricsF(textFormat.font).elidedText(text.text, Qt::ElideRight, rect.width() + 0.5);
            painter.drawText(rect, static_cast<int>(alignment), shown);
        }
    }
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    for (const Symbol& symbol : symbols) {
        const QRectF rect = visual(direction, symbol.rect);
        painter.drawImage(rect.topLeft(), symbolImage(symbol.name, theme.color(symbol.color), rect.size(), ratio));
    }
    if (focused) {
        if (const Hit* control = hit(*focused)) {
            QPen ring(theme.color(TarviloColorToken::sageInk), 1, Qt::CustomDashLine);
            ring.setDashPattern({4, 4});
            painter.setPen(ring);
            painter.setBrush(Qt::NoBrush);
            const QRectF rect = visual(direction, control->rect).adjusted(-2, -2, 2, 2);
            const qreal radius = std::min(rect.height(), rect.width()) / 2;
            painter.drawRoundedRect(rect, radius, radius);
        }
    }
    painter.restore();
}

} // namespace tarvilo
