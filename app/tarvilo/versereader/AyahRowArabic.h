#pragma once

#include "data/mushaf/MushafLayoutEdition.h"
#include "data/mushaf/MushafModels.h"
#include "design/TarviloTheme.h"
#include "reader/ayah/AyahWordFonts.h"
#include "reader/mushaf/MushafHighlight.h"
#include "reader/tajweed/TajweedText.h"

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRectF>
#include <QTextLayout>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace tarvilo {

class TajweedRunLayout;

/// The Arabic text of one ayah row, drawn in exactly one of three ways, tried in order: tajweed runs in the
/// tajweed font (each rule in its colour, the ayah's highlight as a band behind the text), glyph codes in
/// their page fonts, or plain Uthmani text in the quran font. Laid out right to left, wrapped within a
/// width, lines starting at the right, 12 × font scale apart. Plain and glyph text is shaped once; a change
/// of highlight only repaints their backgrounds.
class AyahRowArabic {
public:
    enum class Rendering { tajweed, glyph, plain };

    /// The size of ayah text at font scale 1, and the room between its lines.
    static constexpr qreal baseSize = 28;
    static constexpr qreal baseLineSpacing = 12;

    struct Run {
        QString text;
        /// The page or tajweed font drawing the run; none: the base Arabic font.
        std::optional<QString> fontName;
        /// In logical pixels (fractional sizes are kept).
        qreal fontSize = 0;
        /// Tajweed colours; none: "ink-quran".
        std::optional<TarviloColorToken> foreground;
        std::optional<TarviloColorToken> background;

        bool operator==(const Run&) const = default;
    };

    struct Inputs {
        std::vector<MushafWord> words;
        /// Set only while the row shows tajweed and its words are loaded.
        std::optional<TajweedWordMap> tajweedWords;
        /// The tajweed font's registered name; none without one.
        std::optional<QString> tajweedFont;
        std::optional<std::vector<AyahWordFonts::Entry>> glyphEntries;
        MushafHighlight highlight;
        double fontScale = 1;
        /// The glyph edition's size factor (its page's word scale).
        double editionFactor = 1;
    };

    /// The rendering of `inputs`: tajweed when its words, font and runs are there; else glyph runs when every
    /// word has a page font; else plain text.
    static AyahRowArabic make(const Inputs& inputs);
    /// The base Arabic font at `fontScale`: the quran family when installed, else its serif fallback; looked
    /// up once per scale for the process.
    static QFont baseFont(double fontScale);

    Rendering rendering() const { return rendering_; }
    const std::vector<Run>& runs() const { return runs_; }
    /// The ayah's highlight band behind tajweed text; none otherwise.
    std::optional<TarviloColorToken> band() const { return band_; }
    /// The plain text of the words, for assistive technologies.
    const QString& plainText() const { return plainText_; }

    /// Takes the laid-out text of `previous` when only colours differ, so it is not shaped again.
    void adoptLayout(const AyahRowArabic& previous);
    /// Lays the text out in `width` (kept when it already is).
    void layout(qreal width);
    qreal layoutWidth() const { return width_; }
    /// The widest line by the height of all lines.
    QSizeF size() const { return size_; }
    int lineCount() const;
    /// Each line's extent relative to the text's top left (inside the layout width).
    std::vector<QRectF> lineRects() const;
    /// The band's rectangle: the lines' bounds, hugging the text.
    QRectF textBounds() const;
    /// Where run `index` lies on each line it covers, relative to the text's top left.
    std::vector<QRectF> runRects(std::size_t index) const;
    /// Draws the text with its layout box's top left at `topLeft`.
    void draw(QPainter& painter, const QPointF& topLeft, TarviloTheme theme) const;

private:
    bool sameShape(const AyahRowArabic& other) const;
    QString joinedText() const;

    Rendering rendering_ = Rendering::plain;
    std::vector<Run> runs_;
    std::optional<TarviloColorToken> band_;
    QString plainText_;
    double fontScale_ = 1;

    qreal width_ = -1;
    QSizeF size_;
    /// Plain and glyph renderings.
    std::shared_ptr<QTextLayout> textLayout_;
    /// The laid-out text as glyph runs. Their raw fonts keep the font engines, with the glyphs they have
    /// rasterised, when the process's fonts change (every page font registered or unregistered while the
    /// list scrolls resets the text system's font caches). They hold the row's page fonts: the row drops
    /// them before it releases its pages.
    std::shared_ptr<const QList<QGlyphRun>> glyphRuns_;
    /// The tajweed rendering.
    std::shared_ptr<TajweedRunLayout> tajweedLayout_;
};

} // namespace tarvilo
