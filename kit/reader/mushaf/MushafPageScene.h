#pragma once

#include "design/TarviloThemeID.h"
#include "design/tokens/TarviloBookmarkFolderToken.h"
#include "design/tokens/TarviloColorToken.h"
#include "reader/mushaf/MushafColorGlyphWordView.h"
#include "reader/mushaf/MushafPageInputs.h"
#include "reader/mushaf/MushafPageMetrics.h"
#include "reader/mushaf/MushafPageRow.h"
#include "reader/mushaf/MushafSurahFrameGeometry.h"
#include "reader/tajweed/TajweedTextRun.h"

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QRgb>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class QPainter;

namespace tarvilo {

class MushafPageFontRegistry;
class TajweedRunLayout;

/// One drawn mushaf page as a value: every rectangle, text, colour token and hit area of the page, in the
/// page's own coordinates (the sheet's top-left corner at the origin, x to the right, y downward, logical
/// points). Made by `make` from the page's inputs and fonts; painted by `paint`; hit-tested by `hitTest`.
/// The page is laid out left to right whatever the interface language; words run right to left by
/// themselves.
struct MushafPageScene {
    /// A one-line text in a given family at an exact size.
    struct Label {
        QString text;
        QRectF rect;
        /// The installed family; empty for the system serif face.
        QString family;
        qreal size = 0;
        TarviloColorToken color = TarviloColorToken::frame;
        Qt::Alignment alignment = Qt::AlignCenter;
        /// Wrap onto several lines (the font-unavailable notice); otherwise one line.
        bool wraps = false;
        /// In the system's interface face rather than the Quran family.
        bool systemFace = false;
        bool operator==(const Label&) const = default;
    };

    /// A word drawn as glyph text of a named font.
    struct GlyphText {
        QString fontName;
        QString text;
        qreal size = 0;
        TarviloColorToken color = TarviloColorToken::inkQuran;
        /// From the word's top edge to its baseline.
        qreal baseline = 0;
    };
    /// A word of a colour font.
    struct ColorGlyph {
        MushafColorGlyphWordView view;
    };
    /// A word of the page's tajweed layer: its coloured runs in the tajweed font, shaped once as one word
    /// at `shapingSize` and drawn scaled to `size`.
    struct TajweedText {
        static constexpr int shapingSize = 100;
        QString fontName;
        /// The runs as drawn: every foreground set (`textMuted` on a covered line), no backgrounds.
        std::shared_ptr<const TajweedRunLayout> layout;
        qreal size = 0;
        /// From the word's top edge to its baseline.
        qreal baseline = 0;
        const std::vector<TajweedTextRun>& runs() const;
    };
    /// Nothing drawn: a colour word whose font cannot be opened.
    struct Placeholder {};
    using WordContent = std::variant<Placeholder, GlyphText, ColorGlyph, TajweedText>;

    struct Word {
        enum class Role {
            /// A word of an ayah line: tappable.
            ayah,
            /// A basmalah word: no taps, box, bands, underline or anchors.
            basmalah,
            /// A word of a covered line: no taps of its own; drawn only as the hint.
            covered,
        };
        MushafWord word;
        Role role = Role::ayah;
        /// The placed frame at the word's ideal size.
        QRectF rect;
        WordContent content;
        bool drawn = true;
        /// The recited-word box behind it (`hlWord`).
        std::optional<QRectF> box;
        /// The index of its row in `rows`.
        int row = 0;

        bool tappable() const { return role == Role::ayah; }
    };

    struct Band {
        TarviloColorToken token;
        QRectF rect;
    };

    /// A line hidden by the memorization cover; the whole line reveals it.
    struct Cover {
        qint64 line = 0;
        QRectF rect;
        /// The whole line.
        QRectF hitRect;
        QString accessibleLabel;
    };

    struct SurahFrame {
        MushafSurah surah;
        /// The frame's 310 × 38 rectangle, its hit area when `tappable`.
        QRectF rect;
        Label name;
        bool tappable = false;
    };

    struct BookmarkDot {
        qint64 line = 0;
        MushafAyahKey ayah;
        TarviloBookmarkFolderToken token;
        QRectF rect;
    };

    struct Row {
        enum class Kind { ayah, surahName, basmalah };
        MushafPageRow::ID id;
        Kind kind = Kind::ayah;
        QRectF rect;
        bool covered = false;
        /// The content line is centred rather than justified.
        bool isCentered = false;
        /// The line's fitted font size (IndoPak lines); none for the edition's word size.
        std::optional<qreal> fontSize;
    };

    struct Fold {
        QRectF rect;
        /// The fold lies on the rectangle's right edge (the shading fades to the left), else its left edge.
        bool atRight = false;
        QColor color;
    };

    /// What a point of the page hits.
    struct Hit {
        enum class Kind { none, word, surahFrame, cover };
        Kind kind = Kind::none;
        /// Into `words`, `surahFrames` or `covers`.
        int index = -1;
        bool operator==(const Hit&) const = default;
    };

    TarviloThemeID theme = TarviloThemeID::light;
    MushafPageMetrics metrics;
    qint64 pageNumber = 0;
    std::optional<MushafAyahKey> selectedAyah;
    /// The page's accessible name.
    QString accessibleName;
    /// The accessible name of bookmark dots; empty hides them.
    QString bookmarkLabel;
    /// The name of the action that reveals a covered line.
    QString revealActionName;

    /// The paper sheet, 480 × 704 × scale, with rounded corners.
    QRectF sheet;
    qreal sheetRadius = 0;
    Label juzLabel;
    Label surahLabel;
    Label footerLabel;
    /// The outer rule (drawn inside this edge) and the band ring inside it.
    QRectF outerRule;
    /// The paper panel inside the band, with the inner rule drawn inside its edge.
    QRectF innerPanel;
    /// Where the rows stand: 384 × scale wide.
    QRectF textBlock;
    /// Shown instead of the lines when the page font is unavailable.
    std::optional<Label> notice;
    /// The page is laid out curved (its few lines spread wider than their natural width).
    bool curved = false;
    bool pageFontAvailable = false;
    bool basmalahFontAvailable = false;

    std::vector<Row> rows;
    std::vector<Cover> covers;
    std::vector<Band> bands;
    std::vector<Word> words;
    std::vector<QRectF> underlines;
    std::vector<SurahFrame> surahFrames;
    std::vector<BookmarkDot> bookmarkDots;
    /// The ribbon's rectangle (18 × 58 × scale, 4 × scale above the sheet); drawn as RibbonShape.
    std::optional<QRectF> ribbon;
    std::optional<Fold> fold;

    /// The PostScript name of a page's font (a page number in); none when the font is unavailable.
    using FontLookup = std::function<std::optional<QString>(qint64 page)>;

    /// What the drawn words of a scene look like: every drawn word's frame and glyph text, its colour
    /// resolved in the theme, on a sheet of the given size. Two scenes with equal keys draw the same pixels
    /// in their words pass, so a layer drawn for one (MushafPageWordsLayer) serves the other.
    struct WordsKey {
        struct Word {
            QRectF rect;
            QString fontName;
            QString text;
            qreal size = 0;
            QRgb color = 0;
            qreal baseline = 0;
            bool operator==(const Word&) const = default;
        };
        QSizeF sheet;
        std::vector<Word> words;
        bool operator==(const WordsKey&) const = default;
    };

    /// Lays out the page. Fonts come from `fonts` (null: no font is available); the page font is looked up
    /// for the page, the basmalah font for page 1 only when the page has basmalah words.
    static MushafPageScene make(const MushafPageInputs& inputs, MushafPageFontRegistry* fonts);
    /// The same with font names from `fonts` (empty: no font is available), for laying a page out where no
    /// registry may be asked (a worker thread).
    static MushafPageScene make(const MushafPageInputs& inputs, const FontLookup& fonts);
    /// Lets go of the tajweed words shaped in the font named `fontName` (GUI thread), so that nothing keeps
    /// the font once it is unregistered.
    static void forgetTajweedFont(const QString& fontName);

    /// The band colours of a line, in the order of their first words: `hlAyah` for words of the selected
    /// ayah, else `hlPlayAyah` for words of the playing ayah; each token once.
    static std::vector<TarviloColorToken> bandTokens(const std::vector<MushafWord>& words,
                                                     const MushafHighlight& highlight);
    /// The accessible label of covered line `number`: the line text, then, when `hint` is given and the hint
    /// format is not empty, one space and the hint text with the hint word's Unicode text.
    static QString coveredLineLabel(const MushafPageLabels& labels, qint64 number,
                                    const std::optional<MushafWord>& hint);

    /// Everything the scene covers, the ribbon included.
    QRectF bounds() const;
    /// Back to front, with the sheet's top-left corner at the painter's origin: the three passes below in
    /// turn.
    void paint(QPainter& painter) const;
    /// The sheet, its labels and rules, memorization covers, ayah bands and recited-word boxes.
    void paintUnderWords(QPainter& painter) const;
    /// The drawn words, through this thread's glyph-run cache; with `only`, just the words whose index it
    /// marks.
    void paintWords(QPainter& painter, const std::vector<bool>* only = nullptr) const;
    /// The last-read underline, surah frames, bookmark dots, ribbon and fold.
    void paintOverWords(QPainter& painter) const;
    /// The key of the drawn words; none when a drawn word is not plain glyph text (colour glyphs, tajweed
    /// text, a placeholder), whose pages are painted whole every time.
    std::optional<WordsKey> wordsKey() const;

    /// Covered lines first, then tappable words, then tappable surah frames; decorations take no hits.
    Hit hitTest(const QPointF& point) const;
    /// The tappable word under `point`, for hovering.
    std::optional<qint64> wordIdAt(const QPointF& point) const;
    /// The frame of the tappable word `wordId` when it is drawn as tajweed text (the words the tajweed
    /// hover card follows); none otherwise.
    std::optional<QRectF> tajweedWordRect(qint64 wordId) const;
    /// The frames of the selected ayah's tappable words, in page order.
    std::vector<QRectF> selectedAyahWordRects() const;

    /// The colour of `token` in the scene's theme.
    QColor color(TarviloColorToken token) const;
};

} // namespace tarvilo
