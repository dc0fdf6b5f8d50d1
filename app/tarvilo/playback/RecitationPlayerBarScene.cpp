/*
 * Turns the bar's content into a scene in two passes. Small helpers first make a row of pieces,
 * each with a measured size and a closure that draws it; the layout then adds up the widths, takes
 * the tallest height and calls each closure with its final frame. The closures append to the
 * scene's fills, texts, symbols and hits, so the order of the row is also the order of the hits,
 * which the view follows for its tab order.
 */
#include "playback/RecitationPlayerBarScene.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <functional>

namespace tarvilo {

namespace {

using Control = PlayerScene::Control;

/// One view of the bar's row, placed once the row's height is known.
struct Piece {
    // Fixed when the piece is made, because the row's full size must be known before the first
    // piece is placed.
    qreal width = 0;
    qreal height = 0;
    /// Adds the piece's drawing to the scene at `frame`.
    std::function<void(PlayerScene&, const QRectF& frame)> place;
};

// Steps back half the side from the centre on both axes: a square of 14 in a 36 by 32 frame starts
// 11 from its left and 9 from its top.
QRectF centredSquare(const QRectF& frame, qreal side) {
    return {frame.center() - QPointF(side / 2, side / 2), QSizeF(side, side)};
}

// The hit takes the whole frame while the symbol fills only the square at its centre, so the
// target is larger than the drawing. `key` is kept as a bare pointer and translated only when the
// piece is placed, so it must live until then; the callers pass string literals.
Piece barIconButton(const QString& symbol, const char* key, Control control) {
    return {RecitationPlayerBarScene::iconWidth, RecitationPlayerBarScene::iconHeight,
            [symbol, key, control](PlayerScene& scene, const QRectF& frame) {
                scene.symbols.push_back({centredSquare(frame, RecitationPlayerBarScene::symbolSide), symbol,
                                         TarviloColorToken::textMuted});
                scene.hits.push_back({control, frame, qtTrId(key), {}});
            }};
}

Piece chip(const QString& title, const QString& accessibility, const QString& toolTip, Control control) {
    // The 8 added here is the 4 above and below that the text's frame takes off again at
    // placement, as the 16 on the width is 8 on either side. The two must change together, or the
    // title no longer gets the width it was measured at.
    const qreal height = PlayerScene::lineHeight(TarviloTextStyle::label) + 8;
    return {PlayerScene::width(TarviloTextStyle::label, title) + 16, height,
            [title, accessibility, toolTip, control](PlayerScene& scene, const QRectF& frame) {
                scene.fills.push_back({frame, 6, TarviloColorToken::sageSoft});
                scene.texts.push_back({frame.adjusted(8, 4, -8, -4), title, TarviloTextStyle::label,
                                       TarviloColorToken::sageInk});
                scene.hits.push_back({control, frame, accessibility, toolTip});
            }};
}

Piece controlsPlay(bool isPlaying) {
    return {RecitationPlayerBarScene::playSide, RecitationPlayerBarScene::playSide,
            [isPlaying](PlayerScene& scene, const QRectF& frame) {
                // Half the height as radius turns the square of 32 into a circle.
                scene.fills.push_back({frame, frame.height() / 2, TarviloColorToken::sage});
                scene.symbols.push_back(
                    {centredSquare(frame, RecitationPlayerBarScene::symbolSide),
                     isPlaying ? QStringLiteral("pause.fill") : QStringLiteral("play.fill"),
                     TarviloColorToken::onSage});
                scene.hits.push_back(
                    {Control::play, frame, isPlaying ? qtTrId("player.pause") : qtTrId("player.play"), {}});
            }};
}

/// The reciter's name (a menu when there is a choice of two or more) over the reference.
Piece reciterBlock(const RecitationPlayerBarContent& content) {
    const qreal nameHeight = PlayerScene::lineHeight(TarviloTextStyle::label);
    // Without a reference the block is only as high as the name, so the layout centres the name
    // alone in the row.
    const qreal referenceHeight = content.reference ? PlayerScene::lineHeight(TarviloTextStyle::caption) : 0;
    const qreal width =
        std::max(PlayerScene::width(TarviloTextStyle::label, content.reciterName),
                 content.reference ? PlayerScene::width(TarviloTextStyle::caption, *content.reference) : 0);
    // With one choice or none the name gets no hit, and the view then keeps its menu button
    // hidden.
    const bool isMenu = content.reciterChoices.size() >= 2;
    return {width, nameHeight + referenceHeight,
            [content, isMenu, nameHeight, referenceHeight](PlayerScene& scene, const QRectF& frame) {
                const QRectF name(frame.topLeft(), QSizeF(frame.width(), nameHeight));
                scene.texts.push_back(
                    {name, content.reciterName, TarviloTextStyle::label, TarviloColorToken::text, false, !isMenu});
                if (isMenu) {
                    scene.hits.push_back({Control::reciter, name, qtTrId("player.reciter"), {}});
                }
                if (content.reference) {
                    scene.texts.push_back({QRectF(name.bottomLeft(), QSizeF(frame.width(), referenceHeight)),
                                           *content.reference, TarviloTextStyle::caption,
                                           TarviloColorToken::textMuted, false, true});
                }
            }};
}

// The size does not depend on the fraction, so advancing playback does not change the width of the
// bar. An empty fraction is handed on to the scene as it is.
Piece progressBar(std::optional<double> fraction) {
    return {RecitationPlayerBarScene::progressWidth, RecitationPlayerBarScene::progressHeight,
            [fraction](PlayerScene& scene, const QRectF& frame) { scene.addProgress(frame, fraction); }};
}

Piece noticeText(const QString& text) {
    const QFontMetricsF metrics(PlayerScene::format(TarviloTextStyle::caption).font);
    // Rounded up so that a text that fits on one line is not wrapped for want of a fraction.
    const qreal natural = std::ceil(metrics.horizontalAdvance(text));
    // A text 200 wide keeps its 200; one 500 wide is held to 320 and wraps, and the height is
    // measured at that width.
    const qreal width = std::min(natural, RecitationPlayerBarScene::noticeWidth);
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width, 10000),
                                               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    // At least one caption line, so an empty notice still has a height.
    const qreal height = std::max(std::ceil(bounds.height()), PlayerScene::lineHeight(TarviloTextStyle::caption));
    // Padded by 8 before the text.
    return {width + 8, height, [text](PlayerScene& scene, const QRectF& frame) {
                scene.texts.push_back({frame.adjusted(8, 0, 0, 0), text, TarviloTextStyle::caption,
                                       TarviloColorToken::text, true, true});
            }};
}

Piece openDownloadsButton() {
    const QString title = qtTrId("player.notice.openDownloads");
    // The 24 and 16 are the insets of 12 and 8 on both sides that the text's frame gives back
    // below.
    return {PlayerScene::width(TarviloTextStyle::label, title) + 24,
            PlayerScene::lineHeight(TarviloTextStyle::label) + 16, [title](PlayerScene& scene, const QRectF& frame) {
                scene.fills.push_back({frame, frame.height() / 2, TarviloColorToken::sageSoft});
                scene.texts.push_back({frame.adjusted(12, 8, -12, -8), title, TarviloTextStyle::label,
                                       TarviloColorToken::sageInk});
                scene.hits.push_back({Control::openDownloads, frame, title, {}});
            }};
}

} // namespace

PlayerScene RecitationPlayerBarScene::layout(const RecitationPlayerBarContent& content, bool offersDownloads) {
    std::vector<Piece> row;
    // A notice takes the place of all the controls except the close button.
    if (content.notice) {
        row.push_back(noticeText(*content.notice));
        if (content.noticeOffersDownloads && offersDownloads) {
            row.push_back(openDownloadsButton());
        }
    } else {
        row.push_back(controlsPlay(content.isPlaying));
        row.push_back(
            barIconButton(QStringLiteral("backward.end.fill"), "player.previous", Control::previous));
        row.push_back(barIconButton(QStringLiteral("forward.end.fill"), "player.next", Control::next));
        row.push_back(reciterBlock(content));
        row.push_back(progressBar(content.progress));
        if (content.showsReturn) {
            row.push_back(chip(qtTrId("player.return"), qtTrId("player.return.label"), qtTrId("player.return.label"),
                               Control::returnChip));
        }
        row.push_back(chip(content.repeatTitle, content.repeatLabel, {}, Control::repeat));
        row.push_back(chip(content.speedTitle, content.speedLabel, {}, Control::speed));
    }
    // Added in both cases, so the row is never empty and the unsigned `row.size() - 1` below
    // cannot wrap around.
    row.push_back(barIconButton(QStringLiteral("xmark"), "player.close", Control::close));

    // There is one gap fewer than there are pieces. A notice at its widest (328 with its padding)
    // and the close button (36) have one gap: 8 + 12 + 12 + 328 + 36 = 396.
    qreal width = leadingPadding + trailingPadding + spacing * static_cast<qreal>(row.size() - 1);
    qreal rowHeight = 0;
    for (const Piece& piece : row) {
        width += piece.width;
        rowHeight = std::max(rowHeight, piece.height);
    }
    PlayerScene scene;
    scene.size = QSizeF(width, rowHeight + 2 * verticalPadding);
    // The capsule's own background, added before the fills of the pieces that lie on it. A row 32
    // high makes it 48 high with a radius of 24.
    scene.fills.push_back({QRectF(QPointF(0, 0), scene.size), scene.size.height() / 2, TarviloColorToken::paperRaised});
    // Positions run from the leading edge and know no layout direction; the view maps them through
    // `visual`.
    qreal x = leadingPadding;
    for (const Piece& piece : row) {
        // Centres each piece in the row: the progress bar, 3 high in a row of 32, starts at 8 +
        // 14.5 = 22.5.
        const qreal y = verticalPadding + (rowHeight - piece.height) / 2;
        piece.place(scene, QRectF(x, y, piece.width, piece.height));
        x += piece.width + spacing;
    }
    return scene;
}

} // namespace tarvilo
