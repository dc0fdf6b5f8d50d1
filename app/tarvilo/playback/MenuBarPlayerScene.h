#pragma once

#include "playback/MenuBarPlayerContent.h"
#include "playback/PlayerArabicLayout.h"
#include "playback/PlayerScene.h"

#include <memory>
#include <optional>

namespace tarvilo {

/// The layout of the tray's player, 320 wide, padded by 16, its rows 12 apart: the header (the logo tile,
/// the reference or the application's name over the reciter), the Arabic text of the recited ayah in a box
/// one to four lines high, the progress bar, the previous, play or pause and next controls, a separator and
/// the footer (the open-page button, settings and quit).
struct MenuBarPlayerScene {
    static constexpr qreal width = 320;
    static constexpr qreal padding = 16;
    static constexpr qreal spacing = 12;
    static constexpr qreal tileSide = 40;
    static constexpr qreal tileRadius = 10;
    static constexpr qreal playSide = 40;
    static constexpr qreal iconWidth = 36;
    static constexpr qreal iconHeight = 32;
    static constexpr qreal symbolSide = 14;
    static constexpr qreal controlSpacing = 24;
    static constexpr qreal footerSpacing = 4;
    static constexpr qreal arabicPadding = 8;
    /// The Arabic box shows at most this many lines and scrolls the rest.
    static constexpr int arabicLines = 4;

    /// The recited ayah's Arabic text and its box.
    struct Arabic {
        QString text;
        /// The cream box.
        QRectF box;
        /// Where the text shows, inside the box's padding; the text scrolls in it.
        QRectF viewport;
        /// The text laid out in the viewport's width (`arabicLayout`), as far as the viewport reaches when
        /// the scene is laid out; copies of the scene share it, and whoever needs more of it lays out more.
        std::shared_ptr<PlayerArabicLayout> lines;
        /// The height of all the text's lines: lays out the rest of the text.
        qreal textHeight() const;
        /// Equal text and geometry: the layout follows from them.
        bool operator==(const Arabic& other) const {
            return text == other.text && box == other.box && viewport == other.viewport;
        }
    };

    /// The paper and what lies on it; the logo tile with its mark and the border along the edges are the
    /// view's frame (`MenuBarPlayerFrame`), which does not change with the content.
    PlayerScene scene;
    QRectF logoTile;
    QRectF logo;
    std::optional<Arabic> arabic;

    bool operator==(const MenuBarPlayerScene&) const = default;

    /// The line height of the Arabic text: that of the style "quran-label".
    static qreal arabicLineHeight();
    /// `text` laid out right to left in `width`, wrapped at words, its lines the Arabic line height apart
    /// (each centred in its line) from 0 down, with its glyphs kept for drawing; nothing laid out yet.
    static std::shared_ptr<PlayerArabicLayout> arabicLayout(const QString& text, qreal width);

    /// The scene of `content`; the settings button only when `showsSettings`.
    static MenuBarPlayerScene layout(const MenuBarPlayerContent& content, bool showsSettings);
};

} // namespace tarvilo
