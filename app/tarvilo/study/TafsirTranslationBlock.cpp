/*
 * Shows a translation card as a heading above either a message or the verse with its footnotes and
 * attribution. The constructor settles which widgets exist, and pointers left null record what is
 * absent. setTextSize relies on that: it makes the marked text anew from the stored card and puts
 * it into the existing widgets.
 */
#include "study/TafsirTranslationBlock.h"

#include "design/components/FootnoteDivider.h"
#include "design/components/FootnoteMarkers.h"
#include "design/components/TarviloLabel.h"
#include "design/components/TarviloSelectableText.h"

#include <QBoxLayout>

namespace tarvilo {

namespace {

/// A translation text with its footnote markers small and raised, at the long-text scale of `style`.
TarviloTextBlock markedBlock(const QString& text, TarviloTextStyle style, qreal scale) {
    // The format ranges belong to marked.text, so text and formats must come from the same call,
    // made at the same scale as the base format.
    FootnoteMarkers::Attributed marked = FootnoteMarkers::attributed(text, style, scale);
    return TarviloTextBlock(marked.text, style.longTextFormat(scale), Qt::AlignLeft, Qt::LeftToRight, marked.formats);
}

// The widget is returned without a parent and is adopted when the caller adds it to a layout.
TarviloSelectableText* markedText(const QString& text, TarviloTextStyle style, qreal scale,
                                  TarviloColorToken color, Clipboard* clipboard) {
    auto* shown = new TarviloSelectableText(markedBlock(text, style, scale), color, clipboard);
    shown->setHintsCurrentWidth(true);
    return shown;
}

} // namespace

std::optional<const char*> TafsirTranslationBlock::missingKey(const std::optional<TranslationCard>& card) {
    if (!card || card->translation) {
        return std::nullopt;
    }
    return card->selected ? "translation.card.verseMissing" : "translation.card.empty";
}

TafsirTranslationBlock::TafsirTranslationBlock(std::optional<TranslationCard> given, ReadingTextSize textSize,
                                               Clipboard* clipboard, QWidget* parent)
    : QWidget(parent), card_(std::move(given)) {
    // given has been moved from by now, so the code below reads the member.
    const std::optional<TranslationCard>& card = card_;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    column->addWidget(new TarviloLabel(qtTrId("tadabbur.tafsir.translation"), TarviloTextStyle::label,
                                       TarviloColorToken::textMuted, this));
    if (const std::optional<const char*> key = missingKey(card)) {
        missing_ = new TarviloLabel(qtTrId(*key), TarviloTextStyle::body, TarviloColorToken::textMuted, this);
        column->addWidget(missing_);
        // verse_ stays null here, which is how setTextSize knows that there is nothing to scale.
        return;
    }
    // missingKey gives none both without a card and for a card with a translation. This test
    // separates the two, so the translation can be dereferenced below.
    if (!card) {
        return;
    }
    const qreal scale = textSize.scale();
    const AyahCopyText::Translation& translation = *card->translation;
    verse_ = markedText(translation.verse.shownText(), TarviloTextStyle::body, scale, TarviloColorToken::text,
                        clipboard);
    column->addWidget(verse_);
    if (!translation.verse.footnotes.isEmpty()) {
        divider_ = new FootnoteDivider(std::nullopt, this);
        column->addWidget(divider_);
        footnotes_ = markedText(translation.verse.footnotes, TarviloTextStyle::caption, scale,
                                TarviloColorToken::textMuted, clipboard);
        column->addWidget(footnotes_);
    }
    attribution_ = new TarviloLabel(translation.attribution, TarviloTextStyle::caption,
                                    TarviloColorToken::textMuted, this);
    column->addWidget(attribution_);
}

void TafsirTranslationBlock::setTextSize(ReadingTextSize textSize) {
    // A non-null verse_ implies that card_ and its translation are set, since the constructor
    // creates it under no other condition.
    if (!verse_) {
        return;
    }
    const qreal scale = textSize.scale();
    const TranslationVerse& verse = card_->translation->verse;
    verse_->setBlock(markedBlock(verse.shownText(), TarviloTextStyle::body, scale));
    if (footnotes_) {
        footnotes_->setBlock(markedBlock(verse.footnotes, TarviloTextStyle::caption, scale));
    }
}

} // namespace tarvilo
