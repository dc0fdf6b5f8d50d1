/*
 * Builds the translation card from a reference line, optional translation chips and either a
 * scrolling verse with its attribution or a message, and lays these out by hand. scene(width) is
 * the one source of geometry: it stacks the blocks for a given width without touching a widget.
 * idealSize() and heightForWidth() take the card's height from it, and place() applies it to the
 * children on each resize, so the measured and the real layout agree. The card itself paints just
 * its background and border.
 */
#include "pagereader/TranslationCardView.h"

#include "design/TarviloTheme.h"
#include "design/components/FootnoteDivider.h"
#include "design/components/FootnoteMarkers.h"
#include "design/components/TarviloChip.h"
#include "design/components/TarviloLabel.h"
#include "design/components/TarviloSelectableText.h"
#include "design/components/TarviloShapePainter.h"
#include "design/tokens/TarviloShadow.h"
#include "design/tokens/TarviloTextStyle.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>

namespace tarvilo {

namespace {

// The formats found for the footnote markers go into the block together with the text they were
// computed for. The direction is fixed to left-to-right, whatever direction the card is laid out
// in.
TarviloTextBlock footnoted(const QString& text, TarviloTextStyle style) {
    const FootnoteMarkers::Attributed attributed = FootnoteMarkers::attributed(text, style, 1);
    return TarviloTextBlock(attributed.text, TarviloTextStyle(style).format(), Qt::AlignLeading,
                            Qt::LeftToRight, attributed.formats);
}

// The width of the text on a single line. A null label counts as 0, so callers can pass labels
// that this card does not have.
qreal naturalWidth(const TarviloLabel* label) {
    return label ? QFontMetricsF(label->font()).horizontalAdvance(label->text()) : 0;
}

} // namespace

TranslationCardView::TranslationCardView(const TranslationCard& card, const QString& reference,
                                         Clipboard* clipboard, QWidget* parent)
    : QWidget(parent), card_(card) {
    setAccessibleName(qtTrId("translation.card.label"));
    reference_ = new TarviloLabel(reference, TarviloTextStyle::label, TarviloColorToken::textMuted, this);

    // With fewer than two choices there is nothing to switch between: no row is made, chips_ stays
    // empty, and the layout leaves no gap for it.
    if (card_.choices.size() >= 2) {
        chipRow_ = new QWidget(this);
        chipRow_->setAccessibleName(qtTrId("translation.card.choices"));
        for (const TranslationChoice& choice : card_.choices) {
            auto* chip =
                new TarviloChip(choice.name(), chipVerticalPadding, TarviloColorToken::cream, chipRow_);
            chip->setSelected(card_.selected == choice.kind);
            const IndonesianTranslation kind = choice.kind;
            connect(chip, &QAbstractButton::clicked, this, [this, kind] {
                // Looked up at the click rather than at construction, so the owner can set
                // onSelect after the card is made.
                if (onSelect) {
                    onSelect(kind);
                }
            });
            chips_.push_back(chip);
        }
    }

    // A card has either the scroll area, verse and attribution or the message, not both. The
    // layout methods tell the two cases apart by which pointers are set.
    if (const std::optional<AyahCopyText::Translation>& translation = card_.translation) {
        scroll_ = new QScrollArea(this);
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // place() sizes texts_ itself, because its width depends on whether the scroll bar needs
        // room.
        scroll_->setWidgetResizable(false);
        scroll_->setFocusPolicy(Qt::NoFocus);
        // QScrollArea::setWidget() turns on background filling for the widget it takes, so the
        // Window colour that texts_ inherits has to be clear for the card's own fill to show
        // behind the text.
        QPalette clear = scroll_->palette();
        clear.setColor(QPalette::Window, Qt::transparent);
        clear.setColor(QPalette::Base, Qt::transparent);
        scroll_->setPalette(clear);
        scroll_->viewport()->setAutoFillBackground(false);
        // Made without a parent: setWidget() below hands it to the scroll area, which then owns it
        // and the texts inside.
        texts_ = new QWidget;
        texts_->setAutoFillBackground(false);
        verse_ = new TarviloSelectableText(footnoted(translation->verse.shownText(), TarviloTextStyle::body),
                                           TarviloColorToken::text, clipboard, texts_);
        // The divider and the footnotes are made together, so a check of footnotes_ also covers
        // divider_.
        if (!translation->verse.footnotes.isEmpty()) {
            divider_ = new FootnoteDivider(std::nullopt, texts_);
            footnotes_ =
                new TarviloSelectableText(footnoted(translation->verse.footnotes, TarviloTextStyle::caption),
                                          TarviloColorToken::textMuted, clipboard, texts_);
        }
        scroll_->setWidget(texts_);
        attribution_ = new TarviloLabel(translation->attribution, TarviloTextStyle::caption,
                                        TarviloColorToken::textMuted, this);
    } else {
        // A selected translation without a text gets the missing-verse message; a card with no
        // translation selected gets the empty one.
        message_ = new TarviloLabel(card_.selected ? qtTrId("translation.card.verseMissing")
                                                   : qtTrId("translation.card.empty"),
                                    TarviloTextStyle::body, TarviloColorToken::textMuted, this);
    }
    TarviloShadow::pop.applyTo(*this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Reads scroll_ unchecked, so call it only when the card has a verse.
qreal TranslationCardView::scrollBarRoom() const {
    // The scroll bar and a little air between it and the text.
    return scroll_->verticalScrollBar()->sizeHint().width() + 4;
}

// Must add up the same stack that place() lays out: verse, gap, divider, gap, footnotes. If the
// two drift apart, the scroll height no longer fits the texts.
qreal TranslationCardView::textsHeight(qreal width) const {
    if (!verse_) {
        return 0;
    }
    qreal height = verse_->heightForWidth(static_cast<int>(width));
    if (footnotes_) {
        height += spacing + divider_->sizeHint().height() + spacing +
                  footnotes_->heightForWidth(static_cast<int>(width));
    }
    return height;
}

TranslationCardView::Scene TranslationCardView::scene() const {
    return scene(width());
}

// Works down the card with a running y. Each block after the reference adds the spacing above
// itself, so an absent block leaves no gap. Taking the width as an argument lets a card be
// measured before it has been given a size.
TranslationCardView::Scene TranslationCardView::scene(qreal width) const {
    Scene scene;
    const qreal inner = std::max<qreal>(0, width - 2 * padding);
    qreal y = padding;
    const qreal referenceHeight = reference_->heightForWidth(static_cast<int>(inner));
    scene.reference = QRectF(padding, y, inner, referenceHeight);
    y += referenceHeight;

    if (!chips_.empty()) {
        y += spacing;
        qreal x = padding;
        qreal rowHeight = 0;
        for (const TarviloChip* chip : chips_) {
            const QSizeF size = chip->sizeHint();
            scene.chipFrames.emplace_back(QPointF(x, y), size);
            x += size.width() + chipSpacing;
            rowHeight = std::max(rowHeight, size.height());
        }
        // The row's height is known only after all chips are measured, so centring takes a second
        // pass: in a row 30 high, a chip 24 high moves down by 3.
        for (QRectF& frame : scene.chipFrames) {
            frame.moveTop(y + (rowHeight - frame.height()) / 2);
        }
        // x has run one chipSpacing past the last chip, which is taken off again. With a spacing
        // of 8, chips 60 and 80 wide give a row of 148.
        scene.chips = QRectF(padding, y, x - chipSpacing - padding, rowHeight);
        y += rowHeight;
    }

    if (verse_) {
        y += spacing;
        qreal content = textsHeight(inner);
        // The texts are measured at full width first and again at the narrower width only if they
        // overflow. If the limit were 300 and the texts 310 high, they might come to 330 beside
        // the scroll bar; the scroll area would stay at 300, and place() sees from 330 > 300 that
        // it must leave room for the bar.
        if (content > maximumScrollHeight) {
            // The scroll bar takes its width from the texts.
            content = textsHeight(inner - scrollBarRoom());
        }
        scene.scrollContentHeight = content;
        scene.scroll = QRectF(padding, y, inner, std::min(content, maximumScrollHeight));
        y += scene.scroll->height() + spacing;
        const qreal attributionHeight = attribution_->heightForWidth(static_cast<int>(inner));
        scene.attribution = QRectF(padding, y, inner, attributionHeight);
        y += attributionHeight;
    } else if (message_) {
        y += spacing;
        const qreal messageHeight = message_->heightForWidth(static_cast<int>(inner));
        scene.message = QRectF(padding, y, inner, messageHeight);
        y += messageHeight;
    }
    // Rounded up to a whole pixel, so that the conversion to int in heightForWidth() cuts nothing
    // off the bottom padding.
    scene.size = QSizeF(width, std::ceil(y + padding));
    return scene;
}

// Finds the width at which the widest part needs no wrapping, limits it to maximumWidth and the
// available width, then takes the height that this width leads to.
QSize TranslationCardView::idealSize(qreal availableWidth) const {
    qreal natural = naturalWidth(reference_);
    if (!chips_.empty()) {
        // Starting one gap below zero makes n chips count n - 1 gaps: with a spacing of 8, chips
        // of 60 and 80 give -8 + 68 + 88 = 148, the row width scene() arrives at.
        qreal row = -chipSpacing;
        for (const TarviloChip* chip : chips_) {
            row += chip->sizeHint().width() + chipSpacing;
        }
        natural = std::max(natural, row);
    }
    if (verse_) {
        natural = std::max({natural, verse_->block().naturalWidth(), naturalWidth(attribution_)});
        if (footnotes_) {
            natural = std::max(natural, footnotes_->block().naturalWidth());
        }
    }
    natural = std::max(natural, naturalWidth(message_));
    // Rounded up, since a fraction lost here could make the widest line wrap: 212.3 becomes 213.
    const int width = static_cast<int>(
        std::ceil(std::max<qreal>(0, std::min({maximumWidth, availableWidth, natural + 2 * padding}))));
    return {width, heightForWidth(width)};
}

QSize TranslationCardView::sizeHint() const {
    return idealSize(maximumWidth);
}

int TranslationCardView::heightForWidth(int width) const {
    return static_cast<int>(scene(width).size.height());
}

void TranslationCardView::place() {
    const Scene current = scene();
    reference_->setGeometry(current.reference.toAlignedRect());
    for (std::size_t i = 0; i < chips_.size(); ++i) {
        // The frames are in the card's coordinates but the chips are children of chipRow_, so the
        // row's corner is subtracted. scene() sets chips whenever there is a chip, so the
        // dereference holds inside this loop.
        chips_[i]->setGeometry(current.chipFrames[i].translated(-current.chips->topLeft()).toAlignedRect());
    }
    if (chipRow_ && current.chips) {
        chipRow_->setGeometry(current.chips->toAlignedRect());
    }
    if (scroll_ && current.scroll) {
        scroll_->setGeometry(current.scroll->toAlignedRect());
        // Content taller than its frame is how scene() reports that the height was capped. The
        // text width must then leave out the same scroll bar room that scene() measured with.
        const bool scrolls = current.scrollContentHeight > current.scroll->height();
        const int textWidth = static_cast<int>(current.scroll->width()) -
                              (scrolls ? static_cast<int>(scrollBarRoom()) : 0);
        int y = 0;
        const int verseHeight = verse_->heightForWidth(textWidth);
        verse_->setGeometry(0, y, textWidth, verseHeight);
        y += verseHeight;
        if (footnotes_) {
            y += static_cast<int>(spacing);
            divider_->setGeometry(0, y, textWidth, divider_->sizeHint().height());
            y += divider_->sizeHint().height() + static_cast<int>(spacing);
            const int footnotesHeight = footnotes_->heightForWidth(textWidth);
            footnotes_->setGeometry(0, y, textWidth, footnotesHeight);
            y += footnotesHeight;
        }
        // The scroll area does not resize its widget, so this size is what sets the scroll range.
        texts_->resize(textWidth, y);
        // The attribution lies outside the scroll area and stays in view while the verse scrolls.
        attribution_->setGeometry(current.attribution->toAlignedRect());
    }
    if (message_ && current.message) {
        message_->setGeometry(current.message->toAlignedRect());
    }
}

void TranslationCardView::paintEvent(QPaintEvent*) {
    // The theme is read at every paint, so after a theme change event() only has to ask for a
    // repaint.
    const TarviloTheme theme = TarviloTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card(QPointF(0, 0), QSizeF(size()));
    TarviloShapePainter::fill(painter, card, cornerRadius, theme.color(TarviloColorToken::paperRaised));
    TarviloShapePainter::strokeInside(painter, card, cornerRadius, theme.color(TarviloColorToken::border), 1);
}

void TranslationCardView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // place() sets only the children's geometry, not the card's own size, so it cannot trigger
    // another resize of the card.
    place();
}

bool TranslationCardView::event(QEvent* event) {
    if (event->type() == TarviloTheme::changedEventType()) {
        update();
    }
    return QWidget::event(event);
}

} // namespace tarvilo
