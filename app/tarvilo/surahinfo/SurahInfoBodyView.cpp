/*
 * Turns structured text blocks into a column of paragraphs, headings, lists and quotes, under an
 * optional note about the content's language. rebuild walks the blocks, blockView picks the layout
 * for each, and longText makes the text widgets and registers them with their prepared source.
 * Styling has two stages: styledRuns joins the runs and records which stretches need a format, and
 * styledText applies the fonts for a given size. Because the result of the first stage is kept,
 * setTextSize repeats just the second and keeps the widgets.
 */
#include "surahinfo/SurahInfoBodyView.h"

#include "data/surahinfo/SurahInfoLanguage.h"
#include "design/TarviloTheme.h"
#include "design/components/ArabicScript.h"
#include "design/components/TarviloLabel.h"
#include "design/components/TarviloSelectableText.h"

#include <QBoxLayout>
#include <QPainter>
#include <QTextCharFormat>

namespace tarvilo {

namespace {

/// The quote's bar: 3 points wide in "sage", as tall as the quote's text.
class QuoteBar : public QWidget {
public:
    explicit QuoteBar(QWidget* parent) : QWidget(parent) {
        setFixedWidth(SurahInfoBodyView::quoteBarWidth);
        // The expanding height lets the row stretch the bar to the height of the text beside it.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), TarviloTheme::of(this).color(TarviloColorToken::sage));
    }
};

/// A label in the body style at the long-text scale: the list markers.
TarviloLabel* scaledLabel(const QString& text, TarviloColorToken color, qreal scale, QWidget* parent) {
    auto* label = new TarviloLabel(text, TarviloTextStyle::body, color, parent);
    // A marker such as "10." must stay on one line however narrow the row.
    label->setWordWrap(false);
    label->setFont(TarviloTextStyle(TarviloTextStyle::body).longTextFormat(scale).font);
    return label;
}

} // namespace

std::optional<const char*> SurahInfoBodyView::noteKey(SurahInfoLanguage content, AppLanguage interface) {
    // The note is left out when the interface's preferred content language is the one shown.
    // Otherwise the key follows the content's language: English gives the first, anything else the
    // second.
    if (SurahInfoLanguage::preferred(interface.rawValue()) == content) {
        return std::nullopt;
    }
    return content == SurahInfoLanguage::english ? "surahinfo.language.noteEn" : "surahinfo.language.noteId";
}

QFont SurahInfoBodyView::arabicFont(ReadingTextSize size) {
    return TarviloTextStyle(TarviloTextStyle::quranLabel).font(size.scale() * arabicScaleFactor);
}

// Makes the Arabic font itself; a caller with many texts can use the overload that takes one and
// share it among them.
TarviloTextBlock SurahInfoBodyView::styledText(const std::vector<SurahInfoRun>& runs, TarviloTextStyle style,
                                               ReadingTextSize size) {
    return styledText(runs, style, size, arabicFont(size));
}

TarviloTextBlock SurahInfoBodyView::styledText(const std::vector<SurahInfoRun>& runs, TarviloTextStyle style,
                                               ReadingTextSize size, const QFont& arabic) {
    return styledText(styledRuns(runs), style, size, arabic);
}

// Joins the runs into one string and notes the stretches that differ from the base style. Plain
// "abc" followed by bold "de", one segment apiece, gives "abcde" with a single stretch at 3 of
// length 2.
SurahInfoBodyView::StyledRuns SurahInfoBodyView::styledRuns(const std::vector<SurahInfoRun>& runs) {
    StyledRuns styled;
    for (const SurahInfoRun& run : runs) {
        for (const ArabicScript::Segment& segment : ArabicScript::segments(run.text)) {
            // Taken before the append, so it is the segment's offset in the joined text.
            const qsizetype start = styled.text.size();
            styled.text += segment.text;
            // Plain segments outside Arabic script get no stretch and keep the base format.
            if (segment.isArabic || run.isBold || run.isItalic) {
                styled.stretches.push_back({static_cast<int>(start), static_cast<int>(segment.text.size()),
                                            segment.isArabic, run.isBold, run.isItalic});
            }
        }
    }
    return styled;
}

TarviloTextBlock SurahInfoBodyView::styledText(const StyledRuns& runs, TarviloTextStyle style,
                                               ReadingTextSize size, const QFont& arabic) {
    // Made once and shared by every Arabic stretch: setting a whole font is costly.
    QTextCharFormat arabicFormat;
    // FontPropertiesAll makes the format carry the font's full set of properties, so that the base
    // face does not show through on Arabic words.
    arabicFormat.setFont(arabic, QTextCharFormat::FontPropertiesAll);
    QList<QTextLayout::FormatRange> formats;
    formats.reserve(static_cast<qsizetype>(runs.stretches.size()));
    // A segment yields at most one stretch, so the ranges come in rising order and do not overlap.
    // Face and emphasis for the same words therefore have to be merged into one format.
    for (const StyledRuns::Stretch& stretch : runs.stretches) {
        QTextCharFormat format = stretch.isArabic ? arabicFormat : QTextCharFormat();
        // Emphasis goes over the Arabic face too, so a bold run keeps it on its Arabic words.
        if (stretch.isBold) {
            format.setFontWeight(QFont::Bold);
        }
        if (stretch.isItalic) {
            format.setFontItalic(true);
        }
        formats.append({stretch.start, stretch.length, format});
    }
    return TarviloTextBlock(runs.text, style.longTextFormat(size.scale()), Qt::AlignLeft, Qt::LeftToRight,
                            formats);
}

TarviloTextStyle SurahInfoBodyView::headingStyle(int level) {
    // Levels 1 and 2 share the larger heading style; 3 and deeper use strong body text.
    return level < 3 ? TarviloTextStyle::heading : TarviloTextStyle::bodyStrong;
}

QString SurahInfoBodyView::marker(bool isOrdered, int index) {
    // Indexes count from 0, so index 0 of an ordered list gives "1."; an unordered list ignores
    // the index and gives a bullet.
    return isOrdered ? QString::number(index + 1) + QLatin1Char('.') : QString(QChar(0x2022));
}

SurahInfoBodyView::SurahInfoBodyView(SurahInfoDetail::Body content, AppLanguage uiLanguage,
                                     ReadingTextSize textSize, Clipboard* clipboard, QWidget* parent)
    : QWidget(parent), content_(std::move(content)), uiLanguage_(uiLanguage), textSize_(textSize),
      clipboard_(clipboard) {
    // Blocks, markers and quote bars stand on the left in every interface language.
    setLayoutDirection(Qt::LeftToRight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    // rebuild fetches the column through layout(), so the layout has to be installed first.
    rebuild();
}

void SurahInfoBodyView::setTextSize(ReadingTextSize textSize) {
    if (textSize == textSize_) {
        return;
    }
    textSize_ = textSize;
    // Renewed before the loop, which styles the texts with it.
    arabic_ = arabicFont(textSize_);
    // texts_ and sources_ run in parallel: longText adds to both, and the entry at an index in one
    // describes the widget at that index in the other.
    for (std::size_t index = 0; index < texts_.size(); ++index) {
        texts_[index]->setBlock(styledText(sources_[index].runs, sources_[index].style, textSize_, arabic_));
    }
    const QFont markerFont = TarviloTextStyle(TarviloTextStyle::body).longTextFormat(textSize_.scale()).font;
    for (QWidget* marker : markers_) {
        marker->setFont(markerFont);
    }
}

std::vector<QString> SurahInfoBodyView::markers() const {
    std::vector<QString> texts;
    for (QWidget* marker : markers_) {
        // The cast holds because blockView puts nothing but labels into markers_.
        texts.push_back(static_cast<QLabel*>(marker)->text());
    }
    return texts;
}

void SurahInfoBodyView::rebuild() {
    auto* column = static_cast<QVBoxLayout*>(layout());
    while (QLayoutItem* item = column->takeAt(0)) {
        // Deleting a block's outer widget also deletes the texts and markers inside it, so the
        // pointers kept in the lists dangle until they are cleared below.
        delete item->widget();
        delete item;
    }
    texts_.clear();
    sources_.clear();
    markers_.clear();
    note_ = nullptr;
    // Needed before the blocks are built, since longText styles with it.
    arabic_ = arabicFont(textSize_);
    if (const std::optional<const char*> key = noteKey(content_.language, uiLanguage_)) {
        // The note keeps its size whatever the long-text size.
        note_ = new TarviloLabel(qtTrId(*key), TarviloTextStyle::caption, TarviloColorToken::textMuted, this);
        column->addWidget(note_);
    }
    for (const SurahInfoBlock& block : content_.blocks) {
        column->addWidget(blockView(block));
    }
}

TarviloSelectableText* SurahInfoBodyView::longText(const std::vector<SurahInfoRun>& runs, TarviloTextStyle style,
                                                   TarviloColorToken color) {
    // The source holds no size, so it can serve later sizes without splitting the text by script
    // again.
    Source source{styledRuns(runs), style};
    auto* text = new TarviloSelectableText(styledText(source.runs, style, textSize_, arabic_), color, clipboard_);
    text->setHintsCurrentWidth(true);
    texts_.push_back(text);
    sources_.push_back(std::move(source));
    return text;
}

// Returns a widget without a parent, which the column adopts when rebuild adds it.
QWidget* SurahInfoBodyView::blockView(const SurahInfoBlock& block) {
    if (const auto* paragraph = std::get_if<SurahInfoBlock::Paragraph>(&block.value)) {
        return longText(paragraph->runs, TarviloTextStyle::body, TarviloColorToken::text);
    }
    if (const auto* heading = std::get_if<SurahInfoBlock::Heading>(&block.value)) {
        auto* box = new QWidget;
        auto* padded = new QVBoxLayout(box);
        padded->setContentsMargins(0, headingPadding, 0, 0);
        padded->addWidget(longText(heading->runs, headingStyle(heading->level), TarviloColorToken::text));
        return box;
    }
    if (const auto* list = std::get_if<SurahInfoBlock::List>(&block.value)) {
        auto* box = new QWidget;
        auto* rows = new QVBoxLayout(box);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(listSpacing);
        for (std::size_t index = 0; index < list->items.size(); ++index) {
            auto* row = new QHBoxLayout;
            row->setSpacing(markerSpacing);
            // Marker and item share the body face at the same scale, so their first lines share a baseline.
            QLabel* marker = scaledLabel(SurahInfoBodyView::marker(list->isOrdered, static_cast<int>(index)),
                                         TarviloColorToken::textMuted, textSize_.scale(), box);
            markers_.push_back(marker);
            // Top alignment keeps the marker at the item's first line when the item wraps.
            row->addWidget(marker, 0, Qt::AlignTop);
            row->addWidget(longText(list->items[index], TarviloTextStyle::body, TarviloColorToken::text), 1);
            // The row gets its parent here, and the item's text, made without one, becomes a child
            // of box along with it.
            rows->addLayout(row);
        }
        return box;
    }
    // The last kind is taken without a test: std::get throws if the block holds something else, so
    // a new kind needs its own branch above.
    const auto& quote = std::get<SurahInfoBlock::Quote>(block.value);
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, quotePadding);
    row->setSpacing(quoteSpacing);
    row->addWidget(new QuoteBar(box));
    row->addWidget(longText(quote.runs, TarviloTextStyle::body, TarviloColorToken::textMuted), 1);
    return box;
}

} // namespace tarvilo
