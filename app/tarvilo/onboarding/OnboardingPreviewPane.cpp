/*
 * Builds the sample card beside the onboarding steps and keeps it in line with the flow and the
 * data model. The constructor lays out one card per situation in a stacked layout, and `refresh`
 * picks among them from the data source and the flow's step. Reading is separate from showing:
 * `loadSamples` runs when the current key differs from the one last loaded, borrows a glyph
 * source, reads the page and the ayah's words, then ends in `refresh`. The verse has a smaller
 * cache of its own, keyed by the translation choice. Hiding the pane drops the samples and hands
 * borrowed fonts back, so showing it starts a new load.
 */
#include "onboarding/OnboardingPreviewPane.h"

#include "data/mushaf/MushafStore.h"
#include "design/TarviloTheme.h"
#include "design/components/FootnoteDivider.h"
#include "design/components/FootnoteMarkers.h"
#include "design/components/TarviloAccessibility.h"
#include "design/components/TarviloLabel.h"
#include "design/components/TarviloSelectableText.h"
#include "design/components/TarviloSymbol.h"
#include "design/logo/TarviloLogo.h"
#include "localization/MushafJuzLabel.h"
#include "localization/MushafSurahLabel.h"
#include "mushafdata/MushafDataModel.h"
#include "onboarding/OnboardingText.h"
#include "reader/ayah/AyahArabicText.h"
#include "reader/ayah/AyahTranslationSource.h"
#include "reader/mushaf/MushafNumerals.h"
#include "reader/mushaf/MushafPageInputs.h"
#include "design/tokens/TarviloLayout.h"
#include "reader/mushaf/MushafPageView.h"

#include <QEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace tarvilo {

namespace {

// The sizes are in logical pixels. The badge is square, which is what makes `Fill` draw it as a
// circle, and its symbol must stay smaller than the side to fit inside.
constexpr int kRuleWidth = 56;
constexpr int kRuleHeight = 3;
constexpr int kBadgeSide = 72;
constexpr qreal kBadgeSymbol = 26;

/// A capsule or circle filled with one colour token of the theme, hidden from assistive technologies.
class Fill : public QWidget {
public:
    Fill(TarviloColorToken token, QSize size, QString symbol = {}) : token_(token), symbol_(std::move(symbol)) {
        setFixedSize(size);
        TarviloAccessibility::setHidden(*this, true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const TarviloTheme theme = TarviloTheme::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.color(token_));
        // Half the shorter side rounds the ends fully: the 56 by 3 rule gets a radius of 1.5 and
        // becomes a capsule, while the 72 by 72 badge gets 36 and becomes a circle.
        const qreal radius = std::min(width(), height()) / 2.0;
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
        if (!symbol_.isEmpty()) {
            // The symbol is centred by splitting the leftover room: (72 - 26) / 2 leaves 23 on
            // each side of the badge.
            const QRectF box(QPointF((width() - kBadgeSymbol) / 2, (height() - kBadgeSymbol) / 2),
                             QSizeF(kBadgeSymbol, kBadgeSymbol));
            TarviloSymbol::paint(painter, symbol_, box, theme.color(TarviloColorToken::onSage));
        }
    }

private:
    TarviloColorToken token_;
    QString symbol_;
};

// The label is returned without a parent. Callers add it to a layout, which gives it one and with
// it an owner.
TarviloLabel* centredLabel(const QString& text, TarviloTextStyle style, TarviloColorToken color) {
    auto* label = new TarviloLabel(text, style, color);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return label;
}

} // namespace

/// The cream card with rounded corners.
class OnboardingPreviewPane::CardFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(TarviloTheme::of(this).color(TarviloColorToken::cream));
        painter.drawRoundedRect(QRectF(rect()), cardRadius, cardRadius);
    }
};

/// The room of the sample page: the page view fills it at the page-fit scale; hidden from assistive
/// technologies with the page.
class OnboardingPreviewPane::PageArea : public QWidget {
public:
    explicit PageArea(MushafPageView& page) : page_(page) {
        // Reparenting hands the page view to this area in Qt's object tree, so it is deleted with
        // the area and the reference stays good for as long as the area handles events.
        page_.setParent(this);
        // Mouse events pass through as if the page were not there, and without a focus policy it
        // is no tab stop either, so the sample cannot be operated like the reader's page.
        page_.setAttribute(Qt::WA_TransparentForMouseEvents);
        page_.setFocusPolicy(Qt::NoFocus);
        TarviloAccessibility::setHidden(*this, true);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        // The scale comes from the area's size and not from the page's own, so setting it before
        // the geometry is sound. `loadSamples` uses the same formula, which keeps both paths in
        // agreement.
        page_.setScale(pageFitScale(size()));
        page_.setGeometry(rect());
    }

private:
    MushafPageView& page_;
};

// Taking the smallest ratio keeps the whole page in view, and the 1 stops it from growing past its
// natural size. In this pane the area is 520 - 2 * 48 - 2 * 24 = 376 wide, a ratio of 376 / 480,
// about 0.78; at a height of 528 the other ratio, 528 / 704 = 0.75, wins.
qreal OnboardingPreviewPane::pageFitScale(const QSizeF& area) {
    return std::min({area.width() / TarviloLayout::pageWidth, area.height() / TarviloLayout::pageHeight,
                     qreal(1)});
}

MushafPageLabels OnboardingPreviewPane::labels(const MushafPageContent& page) {
    MushafPageLabels labels;
    // A page without a juz gets an empty label here instead of a dereference of an empty optional.
    labels.juz = page.juz ? MushafJuzLabel::text(*page.juz) : QString();
    labels.pageNumber = MushafNumerals::arabicIndic(page.number);
    labels.fontUnavailable = qtTrId("mushaf.page.fontUnavailable");
    labels.surahPrefix = MushafSurahLabel::prefix();
    return labels;
}

// Works from its arguments alone, without touching the pane. The Arabic is filled in before any
// return, so it shows even when the translation is turned off or cannot be found.
OnboardingPreviewPane::TranslationSample
OnboardingPreviewPane::translationSample(const OnboardingFlow& flow, const std::optional<MushafPageSource>& source,
                                         const std::vector<MushafWord>& ayahWords) {
    TranslationSample sample;
    if (!ayahWords.empty()) {
        sample.arabic = AyahArabicText::plainText(ayahWords);
    }
    // Turning the translation off wins over everything about the source: no verse is looked up,
    // and the result is `hidden` even where the verse would have been missing.
    if (!flow.showsTranslation) {
        sample.kind = TranslationSample::Kind::hidden;
        return sample;
    }
    if (source) {
        if (const std::optional<AyahTranslationSource> resolved =
                AyahTranslationSource::resolve(flow.translation, source->translations)) {
            sample.verse = resolved->translation(OnboardingFlow::sampleAyah());
        }
    }
    // `missing` covers three cases alike: no page source, a translation that does not resolve
    // among the source's translations, and a resolved one without the sample verse. `verse` is
    // therefore set exactly when the kind is `verse`, which `refreshTranslation` relies on.
    sample.kind = sample.verse ? TranslationSample::Kind::verse : TranslationSample::Kind::missing;
    return sample;
}

OnboardingPreviewPane::OnboardingPreviewPane(MushafDataModel& data, const OnboardingFlow& flow, QWidget* parent)
    : QWidget(parent), data_(data), flow_(flow) {
    setFixedWidth(paneWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(48, 24, 48, 48);
    column->setSpacing(24);
    column->addWidget(new TarviloLogo(TarviloLogoStyle::onSage, logoHeight, false), 0, Qt::AlignLeading);

    // The card keeps its inset around whichever sample shows: a stacked layout lays its pages over its whole
    // rectangle whatever its margins, so the samples stack inside an inset box.
    card_ = new CardFrame;
    auto* inset = new QVBoxLayout(card_);
    inset->setContentsMargins(cardInset, cardInset, cardInset, cardInset);
    auto* samples = new QWidget;
    cards_ = new QStackedLayout(samples);
    inset->addWidget(samples);
    // The stretch of 1 gives the card the height left under the logo, so the page area inside it
    // grows and shrinks with the window.
    column->addWidget(card_, 1);

    // No data.
    noData_ = new QWidget;
    auto* noData = new QVBoxLayout(noData_);
    noData->setContentsMargins(0, 0, 0, 0);
    noData->setSpacing(16);
    noData->addStretch();
    noData->addWidget(centredLabel(qtTrId("data.bundle.missing"), TarviloTextStyle::body, TarviloColorToken::textMuted));
    noData->addStretch();
    cards_->addWidget(noData_);

    // The edition step: the page over the edition's name.
    edition_ = new QWidget;
    auto* edition = new QVBoxLayout(edition_);
    edition->setContentsMargins(0, 0, 0, 0);
    edition->setSpacing(12);
    pageView_ = new MushafPageView;
    // The page view is created without a parent and is adopted by the area, which also sizes it;
    // it is in no layout itself.
    pageArea_ = new PageArea(*pageView_);
    edition->addWidget(pageArea_, 1);
    editionTitle_ = centredLabel(QString(), TarviloTextStyle::label, TarviloColorToken::sageInk);
    edition->addWidget(editionTitle_);
    cards_->addWidget(edition_);

    // The translation step: the Arabic, a short rule, then the verse or why there is none.
    translationCard_ = new QWidget;
    auto* translation = new QVBoxLayout(translationCard_);
    translation->setContentsMargins(0, 0, 0, 0);
    translation->setSpacing(16);
    translation->addStretch();
    arabic_ = new TarviloLabel(QString(), TarviloTextStyle::quranAyat, TarviloColorToken::inkQuran);
    arabic_->setAlignment(Qt::AlignCenter);
    arabic_->setLayoutDirection(Qt::RightToLeft);
    arabic_->setFont(TarviloTextStyle(TarviloTextStyle::quranAyat).font(1.2));
    translation->addWidget(arabic_);
    translation->addWidget(new Fill(TarviloColorToken::sage, QSize(kRuleWidth, kRuleHeight)), 0, Qt::AlignHCenter);
    // The two notices and the verse block share one column, and `refreshTranslation` shows one of
    // the three at a time. The stretches above and below keep whichever is visible centred
    // together with the Arabic.
    hiddenText_ = centredLabel(qtTrId("onboarding.translation.hidden"), TarviloTextStyle::body,
                               TarviloColorToken::textMuted);
    missingText_ = centredLabel(qtTrId("ayahlist.translation.missing"), TarviloTextStyle::body,
                                TarviloColorToken::textMuted);
    translation->addWidget(hiddenText_);
    translation->addWidget(missingText_);
    verseBlock_ = new QWidget;
    // Set explicitly because a widget otherwise inherits its direction from its parent; the
    // translation stays left to right under a right-to-left interface.
    verseBlock_->setLayoutDirection(Qt::LeftToRight);
    auto* verse = new QVBoxLayout(verseBlock_);
    verse->setContentsMargins(0, 0, 0, 0);
    verse->setSpacing(8);
    verse_ = new TarviloSelectableText({}, TarviloColorToken::text);
    divider_ = new FootnoteDivider;
    footnotes_ = new TarviloSelectableText({}, TarviloColorToken::textMuted);
    attribution_ = centredLabel(QString(), TarviloTextStyle::caption, TarviloColorToken::textMuted);
    verse->addWidget(verse_);
    verse->addWidget(divider_, 0, Qt::AlignHCenter);
    verse->addWidget(footnotes_);
    verse->addWidget(attribution_);
    translation->addWidget(verseBlock_);
    translation->addStretch();
    cards_->addWidget(translationCard_);

    // The reciter step: a speaker badge and the notice.
    reciter_ = new QWidget;
    auto* reciter = new QVBoxLayout(reciter_);
    reciter->setContentsMargins(0, 0, 0, 0);
    reciter->setSpacing(16);
    reciter->addStretch();
    reciter->addWidget(new Fill(TarviloColorToken::sage, QSize(kBadgeSide, kBadgeSide), u"speaker.wave.2"_qs), 0,
                       Qt::AlignHCenter);
    reciter->addWidget(centredLabel(qtTrId("onboarding.qari.preview"), TarviloTextStyle::heading, TarviloColorToken::text));
    reciter->addWidget(centredLabel(qtTrId("onboarding.qari.unavailable.title"), TarviloTextStyle::caption,
                                    TarviloColorToken::textMuted));
    reciter->addStretch();
    cards_->addWidget(reciter_);

    // Each of these signals stands for a part of the key that the data model owns. The remaining
    // part, the chosen edition, arrives through `setFlow`.
    for (auto signal : {&MushafDataModel::generationChanged, &MushafDataModel::leavingEditionsChanged,
                        &MushafDataModel::availableEditionsChanged}) {
        connect(&data_, signal, this, &OnboardingPreviewPane::keyMayHaveChanged);
    }
    // Nothing has been read yet, so this only picks the card and sets the texts. `loadedKey_` is
    // still empty, which makes the first show event load the samples.
    refresh();
}

// An owned font registry must go back to the data model even when the pane is destroyed without
// having been hidden first.
OnboardingPreviewPane::~OnboardingPreviewPane() {
    releasePreview();
}

// The step and the translation are left out of the key on purpose of cost: changing either needs
// no new page or words, so it leads to `refresh` and not to a load.
OnboardingPreviewPane::PreviewKey OnboardingPreviewPane::currentKey() const {
    return PreviewKey{data_.generation(), flow_.mushaf, data_.leavingEditions(), data_.availableEditions()};
}

void OnboardingPreviewPane::setFlow(const OnboardingFlow& flow) {
    if (flow == flow_) {
        return;
    }
    flow_ = flow;
    // This call does nothing for a hidden pane, so the `refresh` after it is what moves a hidden
    // pane to the right card. For a visible one the second refresh is cheap, since the translation
    // choice already matches.
    keyMayHaveChanged();
    refresh();
}

void OnboardingPreviewPane::keyMayHaveChanged() {
    // Samples are read for a pane on screen; a hidden one reads them when it shows again.
    if (isVisible() && loadedKey_ != currentKey()) {
        loadSamples();
    } else if (isVisible()) {
        refresh();
    }
}

// The previous glyph source goes back before another is asked for, so the pane holds at most one.
// The key is recorded before the reads, so a read that fails is not repeated until the key changes
// or the pane is hidden and shown again.
void OnboardingPreviewPane::loadSamples() {
    releasePreview();
    loadedKey_ = currentKey();
    // The same choice of translation may give another verse in the new source, so the cached
    // choice is dropped and the `refresh` at the end reads it again.
    translationChoice_.reset();
    const std::optional<MushafPageSource>& source = data_.source();
    page_.reset();
    ayahWords_.clear();
    if (source) {
        // An edition that cannot be opened is previewed with the active edition's page.
        if (std::optional<MushafDataModel::PreviewGlyphs> lent = data_.previewGlyphs(flow_.mushaf.layoutEdition())) {
            preview_ = lent->glyphs;
            // The flag remembers whether the registry was opened for this pane. Fonts that belong
            // to the active source must not be handed back, hence false in the fallback below.
            ownsPreviewFonts_ = lent->owned;
        } else {
            preview_ = MushafGlyphSource{source->store, source->fonts, source->edition};
            ownsPreviewFonts_ = false;
        }
        // The page and the words are read in separate blocks, so a failure in one leaves the other
        // sample usable. A failed read counts as having no sample and does not reach the caller.
        try {
            page_ = MushafPageContent::load(OnboardingFlow::samplePage, *preview_->store, preview_->edition);
        } catch (...) {
            page_.reset();
        }
        try {
            const MushafAyahKey sample = OnboardingFlow::sampleAyah();
            // The words come from the active source's store and not from the previewed one, so the
            // Arabic of the translation step does not depend on the edition being previewed.
            if (const std::optional<MushafAyah> ayah = source->store->ayah(sample.surah, sample.ayah)) {
                ayahWords_ = ayah->words;
            }
        } catch (...) {
            ayahWords_.clear();
        }
    }
    // Without a page the view keeps its earlier inputs, which stay out of sight because
    // `showsPage` is then false and `refresh` hides the view.
    if (page_ && preview_) {
        pageView_->setFonts(preview_->fonts);
        MushafPageInputs inputs;
        inputs.content = *page_;
        inputs.labels = labels(*page_);
        inputs.scale = pageFitScale(pageArea_->size());
        pageView_->setInputs(inputs);
    }
    refresh();
}

// Can be called repeatedly: the first call clears both the source and the flag, so a later one
// hands nothing back twice. Loading, hiding and destruction all depend on this.
void OnboardingPreviewPane::releasePreview() {
    if (ownsPreviewFonts_ && preview_) {
        data_.releasePreview(preview_->fonts);
    }
    preview_.reset();
    ownsPreviewFonts_ = false;
}

QWidget& OnboardingPreviewPane::shownSample() const {
    return *cards_->currentWidget();
}

OnboardingPreviewPane::Card OnboardingPreviewPane::card() const {
    // Missing data is checked before the step, so every step shows the same notice until a source
    // exists.
    if (!data_.source()) {
        return Card::noData;
    }
    switch (flow_.step) {
    case OnboardingStep::mushaf:
        return Card::edition;
    case OnboardingStep::translation:
        return Card::translation;
    case OnboardingStep::qari:
        return Card::reciter;
    }
    // Reached only for a step the switch does not name, which is then treated like the edition
    // step.
    return Card::edition;
}

bool OnboardingPreviewPane::showsPage() const {
    // The edition tested is the one actually drawn, not the one chosen. After a fallback these
    // differ: the active edition's page must disappear when that edition is leaving.
    return page_ && preview_ && !data_.leavingEditions().contains(preview_->edition);
}

// Reads no page. The title and the translation are brought up to date whichever card shows, so a
// later change of step has nothing left to do but switch cards.
void OnboardingPreviewPane::refresh() {
    switch (card()) {
    case Card::noData:
        cards_->setCurrentWidget(noData_);
        break;
    case Card::edition:
        cards_->setCurrentWidget(edition_);
        break;
    case Card::translation:
        cards_->setCurrentWidget(translationCard_);
        break;
    case Card::reciter:
        cards_->setCurrentWidget(reciter_);
        break;
    }
    editionTitle_->setText(OnboardingText::title(flow_.mushaf));
    pageView_->setVisible(showsPage());
    refreshTranslation();
}

void OnboardingPreviewPane::refreshTranslation() {
    // The verse is read again only when the choice of translation changed or the samples were reloaded.
    const std::pair<IndonesianTranslation, bool> choice{flow_.translation, flow_.showsTranslation};
    // An empty `translationChoice_` equals no pair, so resetting it is enough to force a new read.
    // Otherwise a change in either half counts, such as the same translation going from shown to
    // hidden.
    if (translationChoice_ == choice) {
        return;
    }
    translationChoice_ = choice;
    translation_ = translationSample(flow_, data_.source(), ayahWords_);
    arabic_->setVisible(translation_.arabic.has_value());
    arabic_->setText(translation_.arabic.value_or(QString()));
    hiddenText_->setVisible(translation_.kind == TranslationSample::Kind::hidden);
    missingText_->setVisible(translation_.kind == TranslationSample::Kind::missing);
    verseBlock_->setVisible(translation_.kind == TranslationSample::Kind::verse);
    // The verse widgets keep their old text here, but their block has just been hidden, since
    // without a verse the kind is never `verse`.
    if (!translation_.verse) {
        return;
    }
    const TranslationVerse& verse = translation_.verse->verse;
    const auto block = [](const QString& text, TarviloTextStyle style) {
        const FootnoteMarkers::Attributed attributed = FootnoteMarkers::attributed(text, style, 1);
        return TarviloTextBlock(attributed.text, style.format(), Qt::AlignHCenter, Qt::LeftToRight,
                                attributed.formats);
    };
    verse_->setBlock(block(verse.shownText(), TarviloTextStyle::bodyStrong));
    const bool hasFootnotes = !verse.footnotes.isEmpty();
    divider_->setVisible(hasFootnotes);
    footnotes_->setVisible(hasFootnotes);
    // The text is replaced even when there are no footnotes, so the notes of an earlier verse do
    // not stay in the hidden widget.
    footnotes_->setBlock(block(verse.footnotes, TarviloTextStyle::caption));
    attribution_->setText(translation_.verse->attribution);
}

void OnboardingPreviewPane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), TarviloTheme::of(this).color(TarviloColorToken::sage));
}

void OnboardingPreviewPane::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // After an ordinary hide the key is empty and this always loads. After a spontaneous one the
    // key was kept, so a load runs only if something changed meanwhile.
    if (loadedKey_ != currentKey()) {
        loadSamples();
    }
}

void OnboardingPreviewPane::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A spontaneous hide comes from the window system, for example on minimising. The widget still
    // counts as visible to Qt then, so the samples are kept for its return.
    if (event->spontaneous()) {
        return;
    }
    // Out of sight, the pane holds no fonts; it reads its samples again when it shows.
    releasePreview();
    // Both caches go along with the samples they describe; a key left behind would make the next
    // show event skip the load and present an empty page.
    loadedKey_.reset();
    translationChoice_.reset();
    page_.reset();
    ayahWords_.clear();
}

} // namespace tarvilo
