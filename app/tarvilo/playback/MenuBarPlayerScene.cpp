/*
 * Turns a content value into positioned fills, symbols, texts and clickable areas; nothing is
 * painted here. layout() works from top to bottom with a running y, each block adding its height
 * and the gap after it, so blocks that are absent take no room and the final y gives the popup's
 * height. Positions are written for left-to-right reading, and the painting side asks the scene
 * for the visual rectangle of a direction. The Arabic lines are laid out as far as the box shows
 * them.
 */
#include "playback/MenuBarPlayerScene.h"

#include "design/logo/TarviloLogoShape.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace tarvilo {

namespace {

using Control = PlayerScene::Control;

QRectF centred(const QRectF& frame, qreal side) {
    return {frame.center() - QPointF(side / 2, side / 2), QSizeF(side, side)};
}

// The whole frame takes clicks, though the symbol is smaller. The translated text names the
// control in every case and serves as its tool tip only when asked for.
void iconButton(PlayerScene& scene, const QRectF& frame, const QString& symbol, TarviloColorToken color,
                Control control, const char* key, bool hasToolTip) {
    scene.symbols.push_back({centred(frame, MenuBarPlayerScene::symbolSide), symbol, color});
    scene.hits.push_back({control, frame, qtTrId(key), hasToolTip ? qtTrId(key) : QString()});
}

} // namespace

qreal MenuBarPlayerScene::arabicLineHeight() {
    return TarviloTextStyle(TarviloTextStyle::quranLabel).spec().lineHeight;
}

// Shared, so copies of a scene refer to the same laid-out lines instead of laying the text out
// again.
std::shared_ptr<PlayerArabicLayout> MenuBarPlayerScene::arabicLayout(const QString& text, qreal width) {
    return std::make_shared<PlayerArabicLayout>(text, PlayerScene::format(TarviloTextStyle::quranLabel).font,
                                                width, arabicLineHeight());
}

// The height of the text itself, which can exceed the viewport and then scrolls; a text without
// lines still counts as one.
qreal MenuBarPlayerScene::Arabic::textHeight() const {
    return std::max(lines->lineCount(), 1) * arabicLineHeight();
}

MenuBarPlayerScene MenuBarPlayerScene::layout(const MenuBarPlayerContent& content, bool showsSettings) {
    MenuBarPlayerScene made;
    PlayerScene& scene = made.scene;
    // The width between the side paddings, which the full-width blocks below share.
    const qreal inner = width - 2 * padding;
    qreal y = padding;

    // Header: the tile, then the title over the reciter.
    made.logoTile = QRectF(padding, y, tileSide, tileSide);
    // An even inset of 8 keeps the logo centred in its tile. MenuBarPlayerFrame caches by the tile
    // alone, so the logo must stay derived from it.
    made.logo = made.logoTile.adjusted(8, 8, -8, -8);
    const qreal titleHeight = PlayerScene::lineHeight(TarviloTextStyle::label);
    const qreal captionHeight = PlayerScene::lineHeight(TarviloTextStyle::caption);
    const qreal textLeft = made.logoTile.right() + spacing;
    // Centres the two lines as one block against the tile: with a tile of 40 and lines of 20 and
    // 16, say, the block starts 2 below the tile's top.
    const qreal textTop = y + (tileSide - titleHeight - captionHeight) / 2;
    // The application's name takes the title's place when no reference is known.
    scene.texts.push_back({QRectF(textLeft, textTop, width - padding - textLeft, titleHeight),
                           content.reference.value_or(qtTrId("app.name")), TarviloTextStyle::label,
                           TarviloColorToken::text, false, true});
    scene.texts.push_back({QRectF(textLeft, textTop + titleHeight, width - padding - textLeft, captionHeight),
                           content.reciterName, TarviloTextStyle::caption, TarviloColorToken::textMuted, false,
                           true});
    y += tileSide + spacing;

    // The Arabic text: one line at least, four at most; longer text scrolls.
    if (content.arabic) {
        Arabic arabic;
        arabic.text = *content.arabic;
        // The text is inset from the box, which is itself inset from the popup, so the padding
        // comes off twice.
        const qreal textWidth = inner - 2 * arabicPadding;
        arabic.lines = arabicLayout(arabic.text, textWidth);
        const qreal line = arabicLineHeight();
        // The lines the box shows; a long text's lines below them wait until they are needed.
        arabic.lines->layOutTo(arabicLines * line);
        // No laid-out line still gives a box one line tall, two give two, and anything past
        // arabicLines is held at that count.
        const qreal shown = std::clamp(arabic.lines->laidOutLines(), 1, arabicLines) * line;
        arabic.box = QRectF(padding, y, inner, shown + 2 * arabicPadding);
        arabic.viewport = arabic.box.adjusted(arabicPadding, arabicPadding, -arabicPadding, -arabicPadding);
        scene.fills.push_back({arabic.box, 10, TarviloColorToken::cream});
        // Stored after the box and viewport are set, as this takes a copy.
        made.arabic = arabic;
        y += arabic.box.height() + spacing;
    }

    // The bar's height is added whether or not a progress is known, so the controls below do not
    // move when it comes or goes.
    scene.addProgress(QRectF(padding, y, inner, 3), content.progress);
    y += 3 + spacing;

    // Previous, play or pause, next, centred.
    const qreal rowWidth = iconWidth + controlSpacing + playSide + controlSpacing + iconWidth;
    // Centres the row across; each icon button is also centred vertically on the play button,
    // whose side sets the row's height.
    qreal x = padding + (inner - rowWidth) / 2;
    iconButton(scene, QRectF(x, y + (playSide - iconHeight) / 2, iconWidth, iconHeight),
               QStringLiteral("backward.end.fill"), TarviloColorToken::text, Control::previous, "player.previous",
               false);
    x += iconWidth + controlSpacing;
    const QRectF play(x, y, playSide, playSide);
    // A radius of half the side makes the square a circle.
    scene.fills.push_back({play, playSide / 2, TarviloColorToken::sage});
    scene.symbols.push_back({centred(play, symbolSide),
                             content.isPlaying ? QStringLiteral("pause.fill") : QStringLiteral("play.fill"),
                             TarviloColorToken::onSage});
    // The name follows the symbol: both tell what a press will do, so they change together with
    // isPlaying.
    scene.hits.push_back({Control::play, play, content.isPlaying ? qtTrId("player.pause") : qtTrId("player.play"), {}});
    x += playSide + controlSpacing;
    iconButton(scene, QRectF(x, y + (playSide - iconHeight) / 2, iconWidth, iconHeight),
               QStringLiteral("forward.end.fill"), TarviloColorToken::text, Control::next, "player.next", false);
    y += playSide + spacing;

    scene.fills.push_back({QRectF(padding, y, inner, 1), 0, TarviloColorToken::border});
    y += 1 + spacing;

    // Footer: the open-page button at the leading end, settings and quit at the trailing end.
    qreal trailing = width - padding;
    // Footer buttons are placed from the trailing edge inwards, and trailing ends as the leading
    // edge of the last one placed. With a width of 320, padding 16, buttons 32 wide and a gap of
    // 8, say, quit starts at 272 and settings at 232.
    trailing -= iconWidth;
    iconButton(scene, QRectF(trailing, y, iconWidth, iconHeight), QStringLiteral("power"),
               TarviloColorToken::textMuted, Control::quit, "menubar.quit", true);
    if (showsSettings) {
        trailing -= footerSpacing + iconWidth;
        iconButton(scene, QRectF(trailing, y, iconWidth, iconHeight), QStringLiteral("gearshape"),
                   TarviloColorToken::textMuted, Control::settings, "menubar.settings", true);
    }
    if (content.page) {
        const QString title = qtTrId("menubar.openPage").arg(QLocale().toString(*content.page));
        // What the title may take before it meets the buttons. In the same example this is 232 - 8
        // - 8 - 16 = 200 with settings shown and 240 without; a longer title gets a frame of just
        // that width.
        const qreal room = trailing - footerSpacing - 8 - padding;
        const QRectF frame(padding, y, std::min(PlayerScene::width(TarviloTextStyle::label, title), room),
                           iconHeight);
        scene.texts.push_back({frame, title, TarviloTextStyle::label, TarviloColorToken::sageInk});
        // The clickable area is the text's own frame, so the empty space beside a short title does
        // not react.
        scene.hits.push_back({Control::openPage, frame, title, {}});
    }
    y += iconHeight + padding;

    scene.size = QSizeF(width, y);
    // The paper's height is known only now, but it has to lie under the other fills, so it goes in
    // at the front.
    scene.fills.insert(scene.fills.begin(), {QRectF(QPointF(0, 0), scene.size), 0, TarviloColorToken::paperRaised});
    return made;
}

} // namespace tarvilo
