/*
 * Turns an ayah's words and highlight into styled runs, wraps them within a width and draws them.
 * The runs are made first, without any geometry; layout() must then run before sizes, line
 * rectangles or drawing give anything. Tajweed text goes through its own layout object, glyph and
 * plain text through a QTextLayout. Those last two can pass their finished layout on to a
 * successor whose runs differ only in colour, because backgrounds are added while drawing.
 */
#include "versereader/AyahRowArabic.h"

#include "design/tokens/TarviloTextStyle.h"
#include "reader/ayah/AyahArabicText.h"
#include "reader/mushaf/MushafNamedFont.h"
#include "reader/tajweed/TajweedRunLayout.h"

#include <QPainter>
#include <QTextOption>
#include <algorithm>
#include <map>

namespace tarvilo {

QFont AyahRowArabic::baseFont(double fontScale) {
    // Looking the family up asks the font database each time: rows made while scrolling share the result.
    static std::map<double, QFont> fonts;
    const auto found = fonts.find(fontScale);
    if (found != fonts.end()) {
        return found->second;
    }
    return fonts.emplace(fontScale, TarviloTextStyle(TarviloTextStyle::quranAyat).font(fontScale))
        .first->second;
}

AyahRowArabic AyahRowArabic::make(const Inputs& inputs) {
    AyahRowArabic text;
    text.fontScale_ = inputs.fontScale;
    text.plainText_ = AyahArabicText::plainText(inputs.words);
    const qreal size = baseSize * inputs.fontScale;

    // Having words and font is not enough: when no runs can be made from them, control falls
    // through to glyph codes and then to plain text, which needs nothing but the words.
    if (inputs.tajweedWords && inputs.tajweedFont) {
        // The ayah's own highlight is the band behind the text; the runs keep only the recited word.
        MushafHighlight wordOnly;
        wordOnly.currentWordId = inputs.highlight.currentWordId;
        if (const auto runs = TajweedText::ayahRuns(inputs.words, *inputs.tajweedWords, wordOnly)) {
            text.rendering_ = Rendering::tajweed;
            for (const TajweedTextRun& run : *runs) {
                // Shaped as one text in the tajweed font: the spaces between words too.
                text.runs_.push_back({run.text, inputs.tajweedFont, size, run.foreground, run.background});
            }
            if (!inputs.words.empty()) {
                // The band covers the ayah as a whole, so its first word is asked on behalf of all
                // of them.
                text.band_ = inputs.highlight.ayahBandToken(inputs.words.front());
            }
            return text;
        }
    }
    if (inputs.glyphEntries) {
        if (const auto runs = AyahArabicText::glyphRuns(*inputs.glyphEntries, inputs.highlight)) {
            text.rendering_ = Rendering::glyph;
            for (const AyahArabicText::GlyphRun& run : *runs) {
                // Only runs in a page font are scaled by the edition's factor. At font scale 1.5
                // the base size is 28 × 1.5 = 42; with a factor of 1.1 a page font run gets 46.2,
                // while a run without a font name stays at 42.
                text.runs_.push_back({run.text, run.fontName,
                                      run.fontName ? size * inputs.editionFactor : size, std::nullopt,
                                      run.token});
            }
            return text;
        }
    }
    text.rendering_ = Rendering::plain;
    for (const AyahArabicText::Run& run : AyahArabicText::runs(inputs.words, inputs.highlight)) {
        text.runs_.push_back({run.text, std::nullopt, size, std::nullopt, run.token});
    }
    return text;
}

QString AyahRowArabic::joinedText() const {
    QString joined;
    for (const Run& run : runs_) {
        joined += run.text;
    }
    return joined;
}

// Compares what decides shaping: rendering, scale, and each run's text, font and size. Backgrounds
// are left out since draw() adds them later. Tajweed never matches, because its colours are handed
// to its layout object when that is built.
bool AyahRowArabic::sameShape(const AyahRowArabic& other) const {
    if (rendering_ != other.rendering_ || rendering_ == Rendering::tajweed ||
        fontScale_ != other.fontScale_ || runs_.size() != other.runs_.size()) {
        return false;
    }
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const Run& a = runs_[i];
        const Run& b = other.runs_[i];
        if (a.text != b.text || a.fontName != b.fontName || a.fontSize != b.fontSize) {
            return false;
        }
    }
    return true;
}

void AyahRowArabic::adoptLayout(const AyahRowArabic& previous) {
    if (sameShape(previous) && previous.textLayout_) {
        // The layout is shared, not copied. This holds because layout() builds a new object for a
        // new width and never alters the old one. Taking over the width as well makes the next
        // layout() at that width return at once.
        textLayout_ = previous.textLayout_;
        glyphRuns_ = previous.glyphRuns_;
        width_ = previous.width_;
        size_ = previous.size_;
    }
}

void AyahRowArabic::layout(qreal width) {
    width = std::max<qreal>(0, width);
    // The initial width of -1 can't match here, as the requested width was raised to at least 0.
    if (width == width_ && (textLayout_ || tajweedLayout_)) {
        return;
    }
    width_ = width;
    const qreal spacing = baseLineSpacing * fontScale_;
    if (rendering_ == Rendering::tajweed) {
        std::vector<TajweedTextRun> runs;
        runs.reserve(runs_.size());
        for (const Run& run : runs_) {
            runs.push_back({run.text, run.foreground, run.background});
        }
        // make() gives every tajweed run the same font, so the first run's name serves for the
        // whole text.
        const QString fontName = runs_.empty() ? QString() : runs_.front().fontName.value_or(QString());
        const QFont font = MushafNamedFont::fontOfSize(fontName, baseSize * fontScale_);
        tajweedLayout_ = std::make_shared<TajweedRunLayout>(std::move(runs), font, width, spacing);
        size_ = tajweedLayout_->size();
        return;
    }
    auto layout = std::make_shared<QTextLayout>(joinedText(), baseFont(fontScale_));
    QTextOption option(Qt::AlignRight | Qt::AlignAbsolute);
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    layout->setTextOption(option);
    QList<QTextLayout::FormatRange> formats;
    // Offsets count UTF-16 units of the joined text, so the runs must be walked in the order
    // joinedText() appends them. A run without a font name gets no format and keeps the base font.
    int offset = 0;
    for (const Run& run : runs_) {
        const int length = static_cast<int>(run.text.size());
        if (run.fontName) {
            QTextLayout::FormatRange range;
            range.start = offset;
            range.length = length;
            range.format.setFont(MushafNamedFont::fontOfSize(*run.fontName, run.fontSize));
            formats.append(range);
        }
        offset += length;
    }
    layout->setFormats(formats);
    // Without this Qt discards the shaping data after endLayout() and has to shape again for later
    // drawing and queries.
    layout->setCacheEnabled(true);
    qreal y = 0;
    qreal widest = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height() + spacing;
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout->endLayout();
    // Spacing was added after each line, the last included, so one is taken off. Three lines of 50
    // with spacing 12 leave y at 186 and give a height of 174. Empty text has no line and no
    // spacing to remove.
    size_ = QSizeF(widest, layout->lineCount() == 0 ? 0 : y - spacing);
    glyphRuns_ = std::make_shared<const QList<QGlyphRun>>(layout->glyphRuns());
    textLayout_ = std::move(layout);
}

int AyahRowArabic::lineCount() const {
    if (tajweedLayout_) {
        return tajweedLayout_->lineCount();
    }
    return textLayout_ ? textLayout_->lineCount() : 0;
}

std::vector<QRectF> AyahRowArabic::lineRects() const {
    if (tajweedLayout_) {
        // The wrapped tajweed lines end at the right edge of the layout width.
        return tajweedLayout_->lineRects();
    }
    std::vector<QRectF> rects;
    if (!textLayout_) {
        return rects;
    }
    for (int i = 0; i < textLayout_->lineCount(); ++i) {
        const QTextLine line = textLayout_->lineAt(i);
        // The line itself is as wide as the layout; the natural rectangle covers only its text,
        // leaving out the empty room beside a short line.
        const QRectF natural = line.naturalTextRect();
        rects.emplace_back(natural.left(), line.y(), natural.width(), line.height());
    }
    return rects;
}

QRectF AyahRowArabic::textBounds() const {
    QRectF bounds;
    for (const QRectF& line : lineRects()) {
        bounds = bounds.isNull() ? line : bounds.united(line);
    }
    return bounds;
}

std::vector<QRectF> AyahRowArabic::runRects(std::size_t index) const {
    if (tajweedLayout_) {
        return tajweedLayout_->runRects(index);
    }
    std::vector<QRectF> rects;
    if (!textLayout_ || index >= runs_.size()) {
        return rects;
    }
    int from = 0;
    for (std::size_t i = 0; i < index; ++i) {
        from += static_cast<int>(runs_[i].text.size());
    }
    const int to = from + static_cast<int>(runs_[index].text.size());
    for (int i = 0; i < textLayout_->lineCount(); ++i) {
        const QTextLine line = textLayout_->lineAt(i);
        // Clips the run's character range to the line's. A run over 10 to 25, on lines covering 0
        // to 18 and 18 to 38, gives one rectangle for 10 to 18 and another for 18 to 25; a line it
        // doesn't reach gives none.
        const int start = std::max(from, line.textStart());
        const int end = std::min(to, line.textStart() + line.textLength());
        if (start >= end) {
            continue;
        }
        const qreal a = line.cursorToX(start);
        const qreal b = line.cursorToX(end);
        // In right-to-left text x falls as the cursor position rises, so the start usually lies to
        // the right of the end.
        rects.emplace_back(std::min(a, b), line.y(), std::abs(b - a), line.height());
    }
    return rects;
}

void AyahRowArabic::draw(QPainter& painter, const QPointF& topLeft, TarviloTheme theme) const {
    if (tajweedLayout_) {
        tajweedLayout_->draw(painter, topLeft, theme);
        return;
    }
    if (!textLayout_) {
        return;
    }
    // Highlight backgrounds are drawn as selections over the shaped text: a new highlight reshapes nothing.
    // Neighbouring runs on the same colour make one selection (each one redraws the lines it touches).
    QList<QTextLayout::FormatRange> backgrounds;
    std::optional<TarviloColorToken> open;
    int offset = 0;
    for (const Run& run : runs_) {
        const int length = static_cast<int>(run.text.size());
        if (run.background && run.background == open) {
            backgrounds.back().length += length;
        } else if (run.background) {
            QTextLayout::FormatRange range;
            range.start = offset;
            range.length = length;
            range.format.setBackground(theme.color(*run.background));
            backgrounds.append(range);
        }
        // Set for uncoloured runs too, so that a gap between two runs of the same colour keeps
        // them as separate selections.
        open = run.background;
        offset += length;
    }
    painter.save();
    // Both branches below take their ink from the pen, as glyph and plain runs carry no foreground
    // of their own.
    painter.setPen(theme.color(TarviloColorToken::inkQuran));
    // Glyph runs have no background, so any highlighted run sends the drawing through the text
    // layout instead.
    if (backgrounds.isEmpty() && glyphRuns_) {
        // The same glyphs at the same positions, drawn without looking their fonts up again.
        for (const QGlyphRun& run : *glyphRuns_) {
            painter.drawGlyphRun(topLeft, run);
        }
    } else {
        textLayout_->draw(&painter, topLeft, backgrounds);
    }
    painter.restore();
}

} // namespace tarvilo
