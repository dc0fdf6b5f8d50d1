/*
 * Shows one ayah as a card with a number badge, the Arabic text, its translation and, while
 * selected, action buttons. New inputs either reload the content or, when the same content is
 * still wanted, only refresh the Arabic runs and the buttons. Loading holds the page fonts the
 * words need, and the Arabic laid out in them has to be dropped before they are released. One
 * function computes the scene for a width, and sizing, button placement and painting all read it,
 * so they agree. Text layouts are cached for the last width asked for.
 */
#include "versereader/AyahRowView.h"

#include "data/mushaf/MushafStore.h"
#include "design/components/FootnoteMarkers.h"
#include "design/components/TarviloIconButton.h"
#include "design/components/TarviloShapePainter.h"
#include "design/tokens/TarviloTextStyle.h"
#include "platform/Clipboard.h"
#include "reader/ayahmenu/AyahCopyText.h"
#include "reader/ayahmenu/AyahMenuModel.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/mushaf/MushafPageMetrics.h"
#include "reader/tajweed/MushafTajweedSource.h"
#include "versereader/AyahRowAccessible.h"
#include "versereader/AyahRowActionButton.h"

#include <QAccessible>
#include <QLocale>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace tarvilo {

namespace {

constexpr qreal kTranslationSpacing = 4;
constexpr qreal kDividerWidth = 48;
constexpr qreal kDividerPadding = 4;
constexpr qreal kBandRadius = 4;

TarviloTextBlock laidOut(TarviloTextBlock block, qreal width) {
    block.layout(width);
    return block;
}

TarviloTextBlock footnotedLaidOut(const QString& text, TarviloTextStyle style, qreal width) {
    const FootnoteMarkers::Attributed attributed = FootnoteMarkers::attributed(text, style, 1);
    return laidOut(TarviloTextBlock(attributed.text, TarviloTextStyle(style).format(), Qt::AlignLeading,
                                    Qt::LeftToRight, attributed.formats),
                   width);
}

} // namespace

AyahRowView::AyahRowView(const Inputs& inputs, Clipboard* clipboard, QWidget* parent)
    : QWidget(parent), inputs_(inputs), clipboard_(clipboard) {
    AyahRowAccessible::install();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    badgeText_ = TarviloTextBlock(QString::number(inputs_.key.ayah),
                                  TarviloTextStyle(TarviloTextStyle::label).format(), Qt::AlignCenter);
    badgeText_.layout(0, false);
    close_ = new TarviloIconButton(QStringLiteral("xmark"), qtTrId("common.close"), this);
    close_->hide();
    connect(close_, &QAbstractButton::clicked, this, [this] {
        // Checked at click time, so the callback can be set or replaced after construction.
        if (onClose) {
            onClose();
        }
    });
    // Content comes first: rebuilding the actions places the buttons, and their position depends
    // on the height of the loaded texts.
    load();
    rebuildActions();
}

AyahRowView::~AyahRowView() {
    // The laid-out Arabic keeps the page fonts' engines: it goes before the pages may be unregistered.
    arabic_.reset();
    releaseFonts();
}

// The part of the inputs that decides what is read: the ayah, the kind of translation, and whether
// tajweed is shown. When it changes, setInputs() loads again; the other inputs are applied to the
// content already there.
AyahRowView::LoadKey AyahRowView::loadKey() const {
    LoadKey key;
    key.key = inputs_.key;
    if (inputs_.translations) {
        key.kind = inputs_.translations->kind;
    }
    key.showsTajweed = inputs_.tajweed != nullptr;
    return key;
}

// A glyph source of its own replaces the page's as a whole, so store, fonts and edition come from
// the same place.
MushafGlyphSource AyahRowView::glyphSource() const {
    if (inputs_.source.glyphSource) {
        return *inputs_.source.glyphSource;
    }
    return {inputs_.source.store, inputs_.source.fonts, inputs_.source.edition};
}

void AyahRowView::setInputs(const Inputs& inputs) {
    // The key has to be taken before the exchange, since loadKey() reads the current inputs.
    const LoadKey before = loadKey();
    const Inputs previous = std::exchange(inputs_, inputs);
    if (loadKey() != before) {
        badgeText_ = TarviloTextBlock(QString::number(inputs_.key.ayah),
                                      TarviloTextStyle(TarviloTextStyle::label).format(), Qt::AlignCenter);
        badgeText_.layout(0, false);
        load();
        rebuildActions();
        return;
    }
    bool changed = false;
    bool arabicOnly = true;
    if (previous.fontScale != inputs_.fontScale || !(previous.highlight == inputs_.highlight) ||
        !(previous.source == inputs_.source)) {
        // The copy is cheap, as laid-out text is shared, and it is needed because rebuildArabic()
        // replaces the member it is compared with.
        const std::optional<AyahRowArabic> old = arabic_;
        rebuildArabic();
        // A highlight can change without touching this ayah, as when the recited word moves on
        // elsewhere. The runs and band then come out equal and the row isn't repainted. A new font
        // scale always counts as a change.
        changed = arabic_.has_value() != old.has_value() ||
                  (arabic_ && (arabic_->runs() != old->runs() || arabic_->band() != old->band() ||
                               previous.fontScale != inputs_.fontScale));
        if (previous.fontScale != inputs_.fontScale) {
            arabicOnly = false;
            updateGeometry();
        }
    }
    if (previous.isSelected != inputs_.isSelected || previous.isBookmarked != inputs_.isBookmarked) {
        changed = true;
        arabicOnly = false;
    }
    // The handlers cannot be compared: the buttons follow them on every update.
    rebuildActions();
    // Selection adds or removes the row of buttons, so the height changes with it, and assistive
    // technologies are told of the new state.
    if (previous.isSelected != inputs_.isSelected) {
        updateGeometry();
        updateAccessibility();
    }
    if (changed) {
        ++repaintCount_;
        // A new recited word or ayah colours only the Arabic text.
        if (arabicOnly) {
            // Aligning rounds outwards to whole pixels, so glyph edges at fractional positions are
            // repainted too. paintEvent() then skips the translation when it lies outside this
            // region.
            update(scene().arabic.toAlignedRect());
        } else {
            update();
        }
    }
}

void AyahRowView::load() {
    // Every load starts by letting go of the fonts the last one held, and of the text drawn in them.
    arabic_.reset();
    releaseFonts();
    ++loadCount_;
    content_.reset();
    tajweedWords_.reset();
    const MushafGlyphSource glyphs = glyphSource();
    if (glyphs.store) {
        content_ = AyahRowContent::load(inputs_.key, *glyphs.store, inputs_.translations);
    }
    if (content_) {
        holdFonts(*content_);
    }
    if (inputs_.tajweed) {
        tajweedWords_ = inputs_.tajweed->words(inputs_.key.surah, inputs_.key.ayah);
    }
    // Runs after the fonts are held and the tajweed words are read, as both feed into it. The old
    // text is gone by now, so nothing is adopted and everything is shaped anew.
    rebuildArabic();
    // Block widths are never negative, so -1 matches none and textsFor() lays out the new content
    // on its next call.
    textsWidth_ = -1;
    updateAccessibility();
    updateGeometry();
    ++repaintCount_;
    update();
}

void AyahRowView::holdFonts(const AyahRowContent& content) {
    const std::vector<qint64> pages = AyahWordFonts::pages(content.words, content.wordPages);
    std::shared_ptr<MushafPageFontRegistry> fonts = glyphSource().fonts;
    if (!fonts) {
        return;
    }
    // The pages are held before their font names are asked for below. Pages and registry are
    // remembered together, so the release goes to the registry that was held even if the inputs
    // name another source by then.
    fonts->hold(pages);
    heldPages_ = pages;
    heldFonts_ = fonts;
    glyphEntries_ =
        AyahWordFonts::entries(content.words, content.wordPages,
                               [registry = fonts.get()](qint64 page) { return registry->fontName(page); });
}

// Does nothing harmful when no fonts are held, so load() can call it the first time too. Callers
// drop the laid-out Arabic beforehand. The glyph entries go as well, because they name fonts that
// may no longer be registered.
void AyahRowView::releaseFonts() {
    if (heldFonts_) {
        heldFonts_->release(heldPages_);
    }
    heldPages_.clear();
    heldFonts_.reset();
    glyphEntries_.reset();
}

void AyahRowView::rebuildArabic() {
    if (!content_) {
        arabic_.reset();
        return;
    }
    AyahRowArabic::Inputs text;
    text.words = content_->words;
    // All three are needed: tajweed may be on while this ayah's words or the font are not there,
    // and the text then falls back to glyphs or plain text.
    if (inputs_.tajweed && tajweedWords_ && inputs_.tajweed->font) {
        text.tajweedWords = tajweedWords_;
        text.tajweedFont = inputs_.tajweed->font->fontName();
    }
    text.glyphEntries = glyphEntries_;
    text.highlight = inputs_.highlight;
    text.fontScale = inputs_.fontScale;
    text.editionFactor = MushafPageMetrics::wordFontScale(glyphSource().edition);
    AyahRowArabic made = AyahRowArabic::make(text);
    // Takes over the previous layout when only the highlight differs. After a change of font scale
    // the shapes don't match, and the text is laid out when arabicFor() is next called.
    if (arabic_) {
        made.adoptLayout(*arabic_);
    }
    arabic_ = std::move(made);
}

// Lays the text out on demand in the room left by the padding on both sides and the badge's
// indent. One layout is kept, so asking for another width, as sizeHint() does with 600, replaces
// it until the row's own width is asked for again.
AyahRowArabic* AyahRowView::arabicFor(qreal width) const {
    if (!arabic_) {
        return nullptr;
    }
    arabic_->layout(std::max<qreal>(0, width - 2 * horizontalPadding - blockIndent));
    return &*arabic_;
}

// Returns the single cached set, so a reference must not be relied on after a call with another
// width. Block width is the whole cache key; new content has to reset it, as load() does. The font
// scale plays no part, since it applies to the Arabic only.
AyahRowView::TranslationTexts& AyahRowView::textsFor(qreal width) const {
    const qreal blockWidth = std::max<qreal>(0, width - 2 * horizontalPadding - blockIndent);
    if (blockWidth == textsWidth_) {
        return texts_;
    }
    textsWidth_ = blockWidth;
    // Clears the last set first, so with content exactly one of verse and missing is filled in,
    // and stale footnotes don't linger. scene() builds on this.
    texts_ = {};
    if (!content_) {
        return texts_;
    }
    if (const std::optional<AyahCopyText::Translation>& translation = content_->translation) {
        texts_.verse = footnotedLaidOut(translation->verse.shownText(), TarviloTextStyle::body, blockWidth);
        if (!translation->verse.footnotes.isEmpty()) {
            texts_.footnotes =
                footnotedLaidOut(translation->verse.footnotes, TarviloTextStyle::caption, blockWidth);
        }
        texts_.attribution = laidOut(
            TarviloTextBlock(translation->attribution, TarviloTextStyle(TarviloTextStyle::caption).format()),
            blockWidth);
    } else {
        texts_.missing = laidOut(TarviloTextBlock(qtTrId("ayahlist.translation.missing"),
                                                  TarviloTextStyle(TarviloTextStyle::caption).format()),
                                 blockWidth);
    }
    return texts_;
}

void AyahRowView::rebuildActions() {
    const bool selected = inputs_.isSelected;
    // An unselected row keeps no action buttons at all; they are made again when it is next
    // selected.
    if (!selected) {
        for (AyahRowActionButton* button : actionButtons_) {
            delete button;
        }
        actionButtons_.clear();
        close_->hide();
        return;
    }
    std::vector<AyahMenuEntry> entries;
    for (const AyahMenuEntry& entry : AyahMenuModel::entries(inputs_.actions)) {
        // The list shows each ayah's translation already.
        if (entry.action != AyahMenuAction::translation) {
            entries.push_back(entry);
        }
    }
    // Buttons are made anew only when their number differs. Otherwise the existing ones stay and
    // just get their titles and enabled states below.
    if (actionButtons_.size() != entries.size()) {
        for (AyahRowActionButton* button : actionButtons_) {
            delete button;
        }
        actionButtons_.clear();
        for (const AyahMenuEntry& entry : entries) {
            auto* button =
                new AyahRowActionButton(toRawValue(entry.action), QString(), entry.isPrimary(), this);
            const AyahMenuAction action = entry.action;
            // Only the action is captured. Ayah, source and callbacks are read from the inputs at
            // the moment of the click, so a button that was kept follows the latest ones.
            connect(button, &QAbstractButton::clicked, this, [this, action] {
                if (action == AyahMenuAction::copy) {
                    // A text that cannot be built leaves the clipboard as it was.
                    const MushafPageSource& source = inputs_.source;
                    if (clipboard_ && source.store) {
                        if (const std::optional<QString> text = AyahCopyText::text(
                                inputs_.key, *source.store, source.translations, inputs_.translation)) {
                            clipboard_->setText(*text);
                        }
                    }
                    return;
                }
                AyahMenuModel::perform(action, inputs_.key, inputs_.actions);
            });
            actionButtons_.push_back(button);
        }
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        AyahRowActionButton* button = actionButtons_[i];
        button->setTitle(qtTrId(ayahMenuActionTitleKey(entries[i].action, inputs_.isBookmarked)));
        button->setEnabled(entries[i].isEnabled);
        button->show();
    }
    close_->show();
    // A new title can change a button's width and move those after it, so they are placed once all
    // titles are set.
    placeButtons();
}

void AyahRowView::updateAccessibility() {
    setAccessibleName(qtTrId("ayahlist.number").arg(QLocale().toString(inputs_.key.ayah)));
    QString description = arabic_ ? arabic_->plainText() : QString();
    if (content_ && content_->translation) {
        description += QLatin1Char('\n') + content_->translation->verse.shownText();
    }
    setAccessibleDescription(description);
    QAccessible::State changed;
    // Marks which state changed, not its new value; the value is read back through
    // AyahRowAccessible::state().
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

AyahRowView::Scene AyahRowView::scene() const {
    return scene(width());
}

// Works from top to bottom, with y as the upper edge of the next part. The width need not be the
// widget's own, which lets heights be computed for a row that hasn't been resized yet.
AyahRowView::Scene AyahRowView::scene(qreal width) const {
    const TarviloTheme theme = TarviloTheme::of(this);
    Scene scene;
    const bool selected = inputs_.isSelected;
    const qreal left = horizontalPadding;
    const qreal inner = std::max<qreal>(0, width - 2 * horizontalPadding);
    qreal y = verticalPadding;

    scene.badge = QRectF(left, y, badgeSize, badgeSize);
    scene.badgeFill = theme.color(selected ? TarviloColorToken::sageSoft : TarviloColorToken::cream);
    scene.badgeTextColor = theme.color(selected ? TarviloColorToken::sageInk : TarviloColorToken::text);
    scene.badgeText = QRectF(QPointF(), badgeText_.size());
    scene.badgeText.moveCenter(scene.badge.center());

    const qreal columnLeft = left + blockIndent;
    const qreal columnWidth = std::max<qreal>(0, inner - blockIndent);
    const AyahRowArabic* arabic = arabicFor(width);
    // Without content a fixed height stands in for the Arabic, so an empty row still takes up
    // room.
    const qreal arabicHeight = arabic ? arabic->size().height() : emptyArabicHeight;
    scene.arabic = QRectF(columnLeft, y, columnWidth, arabicHeight);
    if (arabic && arabic->band()) {
        scene.band = arabic->textBounds().translated(scene.arabic.topLeft());
        scene.bandColor = theme.color(*arabic->band());
    }
    // Badge and Arabic stand side by side, so the taller one decides where the next part begins.
    y += std::max(badgeSize, arabicHeight);

    if (content_) {
        y += spacing;
        const TranslationTexts& texts = textsFor(width);
        const qreal top = y;
        const auto place = [&](const TarviloTextBlock& block) {
            const QRectF rect(columnLeft, y, columnWidth, block.size().height());
            // Each block leaves a gap of 4 after itself, and the last gap is taken back below. A
            // verse of 40 and an attribution of 16 move y by 44 and then 20, and 64 - 4 = 60 is
            // the height of the translation. With content at least one block is placed, so there
            // is a gap to take back.
            y += rect.height() + kTranslationSpacing;
            return rect;
        };
        if (texts.verse) {
            scene.verse = place(*texts.verse);
            if (texts.footnotes) {
                // The rectangle is 1 + 2 × 4 = 9 high; paintEvent() draws only the line in its
                // middle.
                scene.divider = QRectF(columnLeft, y, kDividerWidth, 1 + 2 * kDividerPadding);
                y += scene.divider->height() + kTranslationSpacing;
                scene.footnotes = place(*texts.footnotes);
            }
            scene.attribution = place(*texts.attribution);
        } else if (texts.missing) {
            scene.missing = place(*texts.missing);
        }
        y -= kTranslationSpacing;
        scene.translation = QRectF(columnLeft, top, columnWidth, y - top);
    }

    if (selected) {
        y += spacing;
        std::vector<QSizeF> sizes;
        for (const AyahRowActionButton* button : actionButtons_) {
            sizes.push_back(button->scene().size);
        }
        const QSizeF closeSize = close_->sizeHint();
        qreal rowHeight = closeSize.height();
        for (const QSizeF& size : sizes) {
            rowHeight = std::max(rowHeight, size.height());
        }
        qreal x = columnLeft;
        for (const QSizeF& size : sizes) {
            // Buttons are centred on the tallest one: in a row 32 high, a button of 26 starts 3
            // lower.
            scene.actions.emplace_back(QPointF(x, y + (rowHeight - size.height()) / 2), size);
            x += size.width() + spacing;
        }
        scene.close = QRectF(QPointF(x, y + (rowHeight - closeSize.height()) / 2), closeSize);
        y += rowHeight;
    }

    y += verticalPadding;
    // Rounded up because heightForWidth() cuts the fraction off: 143.2 becomes 144 and not 143,
    // which would clip the bottom of the card.
    scene.size = QSizeF(width, std::max(minimumHeight, std::ceil(y)));
    scene.card = QRectF(QPointF(0, 0), scene.size);
    scene.fill = theme.color(TarviloColorToken::paper);
    scene.border = theme.color(selected ? TarviloColorToken::sage : TarviloColorToken::border);
    // The border's width enters no position above, so selecting a row thickens its edge without
    // shifting the text.
    scene.borderWidth = selected ? 2 : 1;
    return scene;
}

QSize AyahRowView::sizeHint() const {
    const int width = 600;
    return {width, heightForWidth(width)};
}

int AyahRowView::heightForWidth(int width) const {
    return static_cast<int>(scene(width).size.height());
}

void AyahRowView::placeButtons() {
    // isHidden() is true only for a button hidden explicitly, so placement also works before the
    // row itself is on screen.
    if (actionButtons_.empty() && close_->isHidden()) {
        return;
    }
    const Scene current = scene();
    for (std::size_t i = 0; i < actionButtons_.size() && i < current.actions.size(); ++i) {
        actionButtons_[i]->setGeometry(current.actions[i].toAlignedRect());
    }
    if (current.close) {
        close_->setGeometry(current.close->toAlignedRect());
    }
}

void AyahRowView::paintEvent(QPaintEvent* event) {
    const TarviloTheme theme = TarviloTheme::of(this);
    const Scene current = scene();
    // Texts outside the region to paint are skipped, not only clipped.
    const QRect dirty = event->rect();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    TarviloShapePainter::fill(painter, current.card, cornerRadius, current.fill);
    TarviloShapePainter::strokeInside(painter, current.card, cornerRadius, current.border,
                                      current.borderWidth);

    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(current.badgeFill);
    painter.drawEllipse(current.badge);
    painter.restore();
    badgeText_.draw(painter, current.badgeText.topLeft(), current.badgeTextColor);

    // Painted before the Arabic so that it lies behind the glyphs.
    if (current.band && current.bandColor) {
        TarviloShapePainter::fill(painter, *current.band, kBandRadius, *current.bandColor);
    }
    if (arabic_ && dirty.intersects(current.arabic.toAlignedRect())) {
        arabic_->draw(painter, current.arabic.topLeft(), theme);
    }

    // The translation is the last thing painted here, so leaving early loses nothing; the buttons
    // are child widgets and paint themselves.
    if (!current.translation || !dirty.intersects(current.translation->toAlignedRect())) {
        return;
    }
    // scene() has just used this width, so the cached texts match the rectangles.
    const TranslationTexts& texts = textsFor(width());
    if (current.verse && texts.verse) {
        texts.verse->draw(painter, current.verse->topLeft(), theme.color(TarviloColorToken::text));
    }
    if (current.divider) {
        painter.fillRect(
            QRectF(current.divider->left(), current.divider->top() + kDividerPadding, kDividerWidth, 1),
            theme.color(TarviloColorToken::border));
    }
    if (current.footnotes && texts.footnotes) {
        texts.footnotes->draw(painter, current.footnotes->topLeft(),
                              theme.color(TarviloColorToken::textMuted));
    }
    if (current.attribution && texts.attribution) {
        texts.attribution->draw(painter, current.attribution->topLeft(),
                                theme.color(TarviloColorToken::textMuted));
    }
    if (current.missing && texts.missing) {
        texts.missing->draw(painter, current.missing->topLeft(), theme.color(TarviloColorToken::textMuted));
    }
}

void AyahRowView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeButtons();
}

void AyahRowView::mousePressEvent(QMouseEvent* event) {
    // Accepted for other buttons too, so a press on the card isn't passed on to the parent widget.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void AyahRowView::mouseReleaseEvent(QMouseEvent* event) {
    const bool tapped =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    // Comes last, after the press has been cleared, so nothing of the row is read once the
    // callback has run.
    if (tapped && onSelect) {
        onSelect();
    }
}

bool AyahRowView::event(QEvent* event) {
    // Colours are looked up while painting, so a new theme needs a repaint but no new layout.
    if (event->type() == TarviloTheme::changedEventType()) {
        update();
    }
    return QWidget::event(event);
}

} // namespace tarvilo
