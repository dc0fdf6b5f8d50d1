/*
 * Shows the onboarding's steps and turns clicks into changes of the session's flow. The flow lives
 * in the session: a handler calls updateFlow() or finish(), the session signals flowChanged(), and
 * refresh() then computes a Scene from the flow, the installed translations and the download offer
 * and writes it into the widgets. Signals of the data model and the downloads end in the same
 * refresh. The option cards are rebuilt each time, while the other widgets are made once in the
 * constructor. The view itself keeps the step last shown, the running fade and whether a started
 * download should end in a selection.
 */
#include "onboarding/OnboardingView.h"

#include "data/download/MushafEditionDownloads.h"
#include "design/TarviloTheme.h"
#include "design/components/OptionCard.h"
#include "design/components/TarviloAccessibility.h"
#include "design/components/TarviloButton.h"
#include "design/components/TarviloCheckBox.h"
#include "design/components/TarviloLabel.h"
#include "design/components/TarviloTextBlock.h"
#include "design/tokens/TarviloTextStyle.h"
#include "mushafdata/MushafDataModel.h"
#include "onboarding/OnboardingAccessibility.h"
#include "onboarding/OnboardingPreviewPane.h"
#include "onboarding/OnboardingSession.h"
#include "onboarding/OnboardingText.h"
#include "platform/MotionPreference.h"
#include "reader/ayahmenu/TranslationSelection.h"
#include "readingmenu/MushafDownloadStatusRow.h"

#include <QApplication>
#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>
#include <utility>

namespace tarvilo {

namespace {

constexpr qreal kCapsuleMaxWidth = 72;
constexpr qreal kCapsuleHeight = 5;
constexpr qreal kCapsuleSpacing = 8;
constexpr int kSkipPadding = 12;
constexpr int kSkipHeight = 52;
constexpr qreal kNoticePaddingX = 16;
constexpr qreal kNoticePaddingY = 12;
constexpr qreal kNoticeGap = 4;
constexpr qreal kNoticeMinHeight = 64;
constexpr qreal kNoticeRadius = 10;

// Returns the id and not the text: QT_TRID_NOOP only marks it for the translation tools, and
// scene() looks it up, so the language is that of the moment the scene is computed.
const char* titleKey(OnboardingStep step) {
    switch (step) {
    case OnboardingStep::mushaf:
        return QT_TRID_NOOP("onboarding.mushaf.title");
    case OnboardingStep::translation:
        return QT_TRID_NOOP("onboarding.translation.title");
    case OnboardingStep::qari:
        return QT_TRID_NOOP("onboarding.qari.title");
    }
    return "";
}

const char* subtitleKey(OnboardingStep step) {
    switch (step) {
    case OnboardingStep::mushaf:
        return QT_TRID_NOOP("onboarding.mushaf.subtitle");
    case OnboardingStep::translation:
        return QT_TRID_NOOP("onboarding.translation.subtitle");
    case OnboardingStep::qari:
        return QT_TRID_NOOP("onboarding.qari.subtitle");
    }
    return "";
}

/// Takes a widget out of a layout; it goes once the event that may have come from it is over.
void discard(QWidget* widget) {
    // A layout gives hidden widgets no room, so the old card disappears at once although it is
    // deleted only later.
    widget->hide();
    widget->deleteLater();
}

} // namespace

/// One capsule per step, filled up to the current step; hidden from assistive technologies.
class OnboardingView::Indicator : public QWidget {
public:
    Indicator() {
        setFixedHeight(int(kCapsuleHeight));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        TarviloAccessibility::setHidden(*this, true);
    }

    // refresh() also runs for each progress signal of a download, so an unchanged list causes no
    // repaint.
    void setFilled(std::vector<bool> filled) {
        if (filled != filled_) {
            filled_ = std::move(filled);
            update();
        }
    }

    /// The capsules across `width`, each at most 72 wide.
    static std::vector<QRectF> capsules(qreal width, std::size_t count) {
        // With three capsules in 400 the gaps take 16 and each could be 128 wide, so the limit of
        // 72 applies and they start at 0, 80 and 160. In 100 they shrink to (100 - 16) / 3 = 28
        // and start at 0, 36 and 72. A width smaller than the gaps gives 0, not a negative size.
        const qreal gaps = kCapsuleSpacing * qreal(count - 1);
        const qreal each = std::max<qreal>(0, std::min(kCapsuleMaxWidth, (width - gaps) / qreal(count)));
        std::vector<QRectF> rects;
        for (std::size_t i = 0; i < count; ++i) {
            rects.emplace_back(qreal(i) * (each + kCapsuleSpacing), 0, each, kCapsuleHeight);
        }
        return rects;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const TarviloTheme theme = TarviloTheme::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const std::vector<QRectF> rects = capsules(width(), filled_.size());
        // The capsules run from the leading edge.
        const bool mirrored = layoutDirection() == Qt::RightToLeft;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            QRectF capsule = rects[i];
            if (mirrored) {
                // Mirrors the distance from the left edge to the right one: in a width of 400 the
                // capsule at 80 ends at 320 instead, and the first one ends at 400.
                capsule.moveRight(width() - capsule.left());
            }
            painter.setBrush(theme.color(filled_[i] ? TarviloColorToken::sage : TarviloColorToken::border));
            painter.drawRoundedRect(capsule, kCapsuleHeight / 2, kCapsuleHeight / 2);
        }
    }

private:
    std::vector<bool> filled_;
};

/// A plain text button without chrome, the whole rectangle clickable.
class OnboardingView::SkipButton : public QAbstractButton {
public:
    explicit SkipButton(const QString& title) {
        setText(title);
        setFont(TarviloTextStyle(TarviloTextStyle::bodyStrong).format().font);
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // The size policy is fixed, so this is the button's real size. The text's width is rounded up
    // before the padding: 40.3 gives 41 + 24 = 65.
    QSize sizeHint() const override {
        return {int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text()))) + 2 * kSkipPadding, kSkipHeight};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QColor ink = TarviloTheme::of(this).color(TarviloColorToken::sageInk);
        if (isDown()) {
            ink.setAlphaF(0.7f);
        }
        painter.setPen(ink);
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
        if (hasFocus()) {
            painter.setPen(QPen(ink, 1, Qt::DashLine));
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
        }
    }
};

/// The reciter step's notice: a title and a body on a raised card, one accessible text.
class OnboardingView::NoticeCard : public QWidget {
public:
    NoticeCard()
        : title_(qtTrId("onboarding.qari.unavailable.title")), body_(qtTrId("onboarding.qari.unavailable.body")) {
        OnboardingAccessibility::markText(*this);
        // Title and body are drawn by hand, so the name has to carry both for a screen reader.
        setAccessibleName(title_ + QStringLiteral(", ") + body_);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    // Lays out fresh text blocks on each call, so the result depends on the width asked about and
    // not on the current one; paintEvent() repeats the same layout for the real width.
    int heightForWidth(int width) const override {
        auto [title, body] = blocks();
        return int(std::ceil(layout(width, title, body)));
    }
    QSize sizeHint() const override { return {columnMinimumWidth, heightForWidth(columnMinimumWidth)}; }

protected:
    void paintEvent(QPaintEvent*) override {
        const TarviloTheme theme = TarviloTheme::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(theme.color(TarviloColorToken::border), 1));
        painter.setBrush(theme.color(TarviloColorToken::paperRaised));
        painter.drawRoundedRect(shape, kNoticeRadius, kNoticeRadius);
        auto [title, body] = blocks();
        const qreal height = layout(width(), title, body);
        // A card taller than its texts need shares the spare height: at 100 with 68 needed, the
        // title starts at 16 + 12 = 28. The maximum keeps the offset from going negative when the
        // card is shorter, so the title then starts at the padding.
        const qreal top = (std::max<qreal>(this->height(), height) - height) / 2 + kNoticePaddingY;
        title.draw(painter, QPointF(kNoticePaddingX, top), theme.color(TarviloColorToken::text));
        body.draw(painter, QPointF(kNoticePaddingX, top + title.size().height() + kNoticeGap),
                  theme.color(TarviloColorToken::textMuted));
    }

private:
    // The blocks are not laid out yet: layout() has to run on them before their sizes are read or
    // they are drawn.
    std::pair<TarviloTextBlock, TarviloTextBlock> blocks() const {
        return {TarviloTextBlock(title_, TarviloTextStyle(TarviloTextStyle::bodyStrong).format(), Qt::AlignLeading,
                                 layoutDirection()),
                TarviloTextBlock(body_, TarviloTextStyle(TarviloTextStyle::body).format(), Qt::AlignLeading,
                                 layoutDirection())};
    }
    /// Lays both texts out in `width`; the card's height.
    static qreal layout(qreal width, TarviloTextBlock& title, TarviloTextBlock& body) {
        const qreal inner = std::max<qreal>(0, width - 2 * kNoticePaddingX);
        title.layout(inner);
        body.layout(inner);
        // Texts of 20 and 20 need 20 + 4 + 20 + 24 = 68, which is used as it is; two of 16 need
        // only 60, and the minimum of 64 applies.
        return std::max(kNoticeMinHeight,
                        title.size().height() + kNoticeGap + body.size().height() + 2 * kNoticePaddingY);
    }

    QString title_;
    QString body_;
};

// Computes the look of a step without touching a widget or the session. The options' order is a
// contract with rebuildOptions(), which finds the edition or translation behind a card by its
// index: editions and translations follow their allCases(), and the card for no translation comes
// last.
OnboardingView::Scene OnboardingView::scene(const OnboardingFlow& flow,
                                            const std::vector<IndonesianTranslation>& installed,
                                            const std::optional<MushafDownloadOption>& download) {
    Scene scene;
    const QLocale locale;
    // Both numbers go in with one arg() call, which replaces the two places in a single pass, so a
    // number inserted first cannot be taken for a placeholder.
    scene.progress = qtTrId("onboarding.progress")
                         .arg(locale.toString(flow.step.number()), locale.toString(OnboardingStep::count));
    for (const OnboardingStep step : OnboardingStep::allCases()) {
        scene.capsulesFilled.push_back(step.number() <= flow.step.number());
    }
    scene.title = qtTrId(titleKey(flow.step));
    scene.subtitle = qtTrId(subtitleKey(flow.step));
    switch (flow.step) {
    case OnboardingStep::mushaf:
        for (const MushafEdition edition : MushafEdition::allCases()) {
            // An available edition needs no offer and is simply enabled. One that is not available
            // is enabled with a status row if its offer can be fetched, and otherwise disabled,
            // with the offer's status or the plain unavailable text in its detail.
            const bool available = flow.isAvailable(edition);
            const std::optional<MushafDownloadOption> option =
                available ? std::nullopt : downloadOption(edition, download, {});
            // An offer this build cannot fetch reads as such and offers nothing.
            const bool offers = option && option->available;
            scene.options.push_back({OnboardingText::title(edition),
                                     OnboardingText::detail(edition, available, option), flow.mushaf == edition,
                                     available || offers, !available && offers});
        }
        break;
    case OnboardingStep::translation:
        for (const IndonesianTranslation translation : IndonesianTranslation::allCases()) {
            // While the flow shows a translation and none is installed, no card of this step is
            // selected: the last card is marked only when the flow shows none.
            const bool isInstalled = std::find(installed.begin(), installed.end(), translation) != installed.end();
            // A translation that is not installed is never shown as the choice.
            scene.options.push_back({translation.shortName(), OnboardingText::detail(translation, isInstalled),
                                     isInstalled && flow.showsTranslation && flow.translation == translation,
                                     isInstalled, false});
        }
        scene.options.push_back({qtTrId("onboarding.translation.none"), qtTrId("onboarding.translation.none.detail"),
                                 !flow.showsTranslation, true, false});
        break;
    case OnboardingStep::qari:
        scene.showsReciterNotice = true;
        break;
    }
    scene.showsBack = flow.canGoBack();
    scene.primaryTitle = flow.isLast() ? qtTrId("onboarding.start") : qtTrId("onboarding.next");
    return scene;
}

// Gives an offer only for the one edition that has a download. The result is a copy of the base
// offer whose start runs `onStart` first; chooseEdition() uses that to note the pending selection
// before the download can report anything.
std::optional<MushafDownloadOption> OnboardingView::downloadOption(MushafEdition edition,
                                                                   const std::optional<MushafDownloadOption>& download,
                                                                   const std::function<void()>& onStart) {
    if (edition != MushafEdition::madinah1441 || !download) {
        return std::nullopt;
    }
    MushafDownloadOption option = *download;
    // The original start is captured by value, so the returned option does not depend on
    // `download` staying alive.
    option.start = [onStart, start = download->start] {
        if (onStart) {
            onStart();
        }
        if (start) {
            start();
        }
    };
    return option;
}

// Decides what a click on an edition's card does. The order matters: an available edition is
// selected whatever its offer says, and a running download is left alone, so a second click does
// not start it twice. After a failure a click starts the download again, except when the source is
// gone.
OnboardingView::EditionAction OnboardingView::editionAction(bool available,
                                                            const std::optional<MushafDownloadOption>& option) {
    if (available) {
        return EditionAction::select;
    }
    if (!option || !option->available || option->state.isBusy()) {
        return EditionAction::nothing;
    }
    const MushafEditionDownloadFailure* failure = option->state.failure();
    if (failure && failure->kind == MushafEditionDownloadFailure::Kind::sourceGone) {
        return EditionAction::nothing;
    }
    return EditionAction::startDownload;
}

// Keeps the order of the installed choices, which matters because loadInstalledTranslations()
// falls back to the first one. The model may have no source, and a null pointer is passed on then.
std::vector<IndonesianTranslation> OnboardingView::installedTranslations(const MushafDataModel& data) {
    std::vector<IndonesianTranslation> installed;
    const std::optional<MushafPageSource>& source = data.source();
    for (const TranslationChoice& choice :
         TranslationSelection::installedChoices(source ? source->translations : nullptr)) {
        installed.push_back(choice.kind);
    }
    return installed;
}

// Builds the widgets first, then connects, then loads. Loading may change the flow, and
// flowChanged() then runs at once and uses the preview, the labels and the cards' layout, so these
// have to exist by that point. `shownStep_` starts at the flow's step, so the first refresh does
// not fade.
OnboardingView::OnboardingView(OnboardingSession& session, MushafDataModel& data, MushafEditionDownloads* downloads,
                               MotionPreference& motion, QWidget* parent)
    : QWidget(parent), session_(session), data_(data), downloads_(downloads), motion_(motion),
      shownStep_(session.flow().step) {
    // Lets the view itself take the keyboard focus, so Return reaches keyPressEvent() even when no
    // control is focused.
    setFocusPolicy(Qt::StrongFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    preview_ = new OnboardingPreviewPane(data_, session_.flow());
    // Shown only once the view is wide enough, so that it never widens the view itself.
    preview_->setVisible(isWide(width()));
    row->addWidget(preview_);

    column_ = new QWidget;
    column_->setMinimumWidth(columnMinimumWidth);
    // The column alone has a stretch factor, so it takes the width the preview leaves.
    row->addWidget(column_, 1);
    auto* column = new QVBoxLayout(column_);
    column->setContentsMargins(48, 72, 48, 48);
    column->setSpacing(24);

    auto* header = new QVBoxLayout;
    header->setSpacing(8);
    progress_ = new TarviloLabel(QString(), TarviloTextStyle::label, TarviloColorToken::textMuted);
    progress_->setWordWrap(false);
    indicator_ = new Indicator;
    title_ = new TarviloLabel(QString(), TarviloTextStyle::title, TarviloColorToken::text);
    OnboardingAccessibility::markHeading(*title_);
    subtitle_ = new TarviloLabel(QString(), TarviloTextStyle::body, TarviloColorToken::textMuted);
    header->addWidget(progress_);
    header->addWidget(indicator_);
    header->addSpacing(16);
    header->addWidget(title_);
    header->addWidget(subtitle_);
    column->addLayout(header);

    options_ = new QWidget;
    optionsLayout_ = new QVBoxLayout(options_);
    optionsLayout_->setContentsMargins(0, 0, 0, 0);
    optionsLayout_->setSpacing(12);
    column->addWidget(options_);

    notice_ = new NoticeCard;
    // The notice stays in this layout for good and marks the place of the cards: rebuildOptions()
    // inserts them just before it, whether it is visible or not.
    optionsLayout_->addWidget(notice_);
    checkboxBlock_ = new QWidget;
    auto* checkboxes = new QVBoxLayout(checkboxBlock_);
    checkboxes->setContentsMargins(0, 0, 0, 0);
    checkboxes->setSpacing(4);
    checkbox_ = new TarviloCheckBox(qtTrId("onboarding.qari.download"));
    checkbox_->setFont(TarviloTextStyle(TarviloTextStyle::body).format().font);
    checkbox_->setChecked(false);
    checkbox_->setEnabled(false);
    auto* note = new TarviloLabel(qtTrId("onboarding.qari.download.note"), TarviloTextStyle::caption,
                                  TarviloColorToken::textMuted);
    note->setContentsMargins(24, 0, 0, 0);
    checkboxes->addWidget(checkbox_);
    checkboxes->addWidget(note);
    column->addWidget(checkboxBlock_);
    column->addStretch(1);

    auto* footer = new QHBoxLayout;
    footer->setSpacing(12);
    back_ = new TarviloButton(qtTrId("onboarding.back"), TarviloButtonKind::secondary);
    back_->setFixedWidth(backWidth);
    hint_ = new TarviloLabel(qtTrId("onboarding.hint"), TarviloTextStyle::caption, TarviloColorToken::textMuted);
    hint_->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    skip_ = new SkipButton(qtTrId("onboarding.skip"));
    primary_ = new TarviloButton(QString(), TarviloButtonKind::primary);
    primary_->setFixedWidth(primaryWidth);
    footer->addWidget(back_);
    // The stretching hint pushes the skip and primary buttons to the trailing edge, and it moves
    // to the leading edge when the back button is hidden.
    footer->addWidget(hint_, 1);
    footer->addWidget(skip_);
    footer->addWidget(primary_);
    column->addLayout(footer);

    connect(back_, &QAbstractButton::clicked, this, [this] { session_.updateFlow([](OnboardingFlow& flow) { flow.back(); }); });
    connect(skip_, &QAbstractButton::clicked, this, [this] { session_.finish(); });
    connect(primary_, &QAbstractButton::clicked, this, [this] {
        // Asks the flow at the time of the click; refresh() takes the button's title from the same
        // isLast(), so text and action agree.
        if (session_.flow().isLast()) {
            session_.finish();
        } else {
            session_.updateFlow([](OnboardingFlow& flow) { flow.next(); });
        }
    });
    connect(&session_, &OnboardingSession::flowChanged, this, &OnboardingView::flowChanged);
    connect(&data_, &MushafDataModel::generationChanged, this, &OnboardingView::loadInstalledTranslations);
    connect(&data_, &MushafDataModel::availableEditionsChanged, this, &OnboardingView::availableChanged);
    // Switching reduce motion on ends a fade already under way; animateStep() checks the setting
    // only when a fade begins.
    connect(&motion_, &MotionPreference::reducesMotionChanged, this, [this] {
        if (motion_.reducesMotion()) {
            endStepFade();
        }
    });
    if (downloads_) {
        connect(downloads_, &MushafEditionDownloads::stateChanged, this, &OnboardingView::refresh);
        connect(downloads_, &MushafEditionDownloads::partialBytesChanged, this, &OnboardingView::refresh);
    }
    loadInstalledTranslations();
    refresh();
}

OnboardingView::~OnboardingView() {
    // Before the column goes: its effect's end must not reach back into a view being taken apart.
    endStepFade();
}

// Without a downloads object there is no offer, so editions that are not available show as
// disabled.
std::optional<MushafDownloadOption> OnboardingView::baseDownload() const {
    if (!downloads_) {
        return std::nullopt;
    }
    return MushafDownloadOption(*downloads_, false);
}

OnboardingView::Scene OnboardingView::currentScene() const {
    return scene(session_.flow(), installed_, baseDownload());
}

void OnboardingView::loadInstalledTranslations() {
    installed_ = installedTranslations(data_);
    const OnboardingFlow& flow = session_.flow();
    // The flow's choice stays if no translation is shown, if the chosen one is installed or if
    // none is installed at all. Otherwise the first installed one replaces it: with the first
    // translation chosen and only the second and third installed, the second is selected. The last
    // condition also ensures that front() below has an element.
    const bool keeps = !flow.showsTranslation ||
                       std::find(installed_.begin(), installed_.end(), flow.translation) != installed_.end() ||
                       installed_.empty();
    if (!keeps) {
        const IndonesianTranslation first = installed_.front();
        session_.updateFlow([first](OnboardingFlow& changed) { changed.selectTranslation(first); });
    }
    // Needed even if the flow stays as it is, because the installed list alone changes which cards
    // are enabled.
    refresh();
}

void OnboardingView::flowChanged() {
    preview_->setFlow(session_.flow());
    // Only a change of step fades; selecting another card on the same step just refreshes. The
    // effect is in place before the new texts are set, so they are not painted in full first.
    if (session_.flow().step != shownStep_) {
        shownStep_ = session_.flow().step;
        animateStep();
    }
    refresh();
}

// Finishes a selection that began with a download. chooseEdition() set the flag when the download
// started, and it stays set until the edition is available, so changes of other editions in
// between leave it alone.
void OnboardingView::availableChanged() {
    const std::set<MushafEdition> available = data_.availableMushaf();
    if (!pendingDownloadSelection_ || !available.contains(MushafEdition::madinah1441)) {
        return;
    }
    // Cleared before the flow changes, so that one started download leads to one selection and a
    // later signal does not override what the reader picks afterwards.
    pendingDownloadSelection_ = false;
    session_.updateFlow([&available](OnboardingFlow& flow) {
        // The new set goes in first, so the edition counts as available in the flow by the time it
        // is selected.
        flow.setAvailableMushaf(available);
        flow.selectMushaf(MushafEdition::madinah1441);
    });
}

void OnboardingView::chooseEdition(MushafEdition edition) {
    const bool available = session_.flow().isAvailable(edition);
    const std::optional<MushafDownloadOption> option =
        available ? std::nullopt
                  : downloadOption(edition, baseDownload(), [this] { pendingDownloadSelection_ = true; });
    switch (editionAction(available, option)) {
    case EditionAction::select:
        session_.updateFlow([edition](OnboardingFlow& flow) { flow.selectMushaf(edition); });
        break;
    case EditionAction::startDownload:
        // editionAction() answers startDownload only for an option that holds a value, so the
        // dereference is valid. The call sets the pending flag first and then starts the download.
        option->start();
        break;
    case EditionAction::nothing:
        break;
    }
}

// Rewrites the whole step from the current state, so the slots need not work out what changed;
// calling it again with nothing changed leaves the same look.
void OnboardingView::refresh() {
    const Scene look = currentScene();
    progress_->setText(look.progress);
    indicator_->setFilled(look.capsulesFilled);
    title_->setText(look.title);
    title_->setAccessibleName(look.title);
    subtitle_->setText(look.subtitle);
    back_->setVisible(look.showsBack);
    primary_->setTitle(look.primaryTitle);
    notice_->setVisible(look.showsReciterNotice);
    checkboxBlock_->setVisible(look.showsReciterNotice);
    rebuildOptions(look);
}

void OnboardingView::rebuildOptions(const Scene& look) {
    // The keyboard focus stays on the card at the same place.
    std::optional<std::size_t> focused;
    // Noted before the cards go, because hiding a focused widget moves the focus elsewhere.
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        if (cards_[i]->hasFocus()) {
            focused = i;
        }
    }
    for (OptionCard* card : cards_) {
        // This may run inside the click of one of these cards, since a click changes the flow and
        // the flow's signal leads back here; deleting the card directly would destroy it in the
        // middle of its own event.
        discard(card);
    }
    cards_.clear();
    if (statusRow_) {
        discard(statusRow_);
        statusRow_ = nullptr;
    }

    const OnboardingFlow& flow = session_.flow();
    const std::optional<MushafDownloadOption> download = baseDownload();
    for (std::size_t i = 0; i < look.options.size(); ++i) {
        const OptionLook& option = look.options[i];
        auto* card = new OptionCard(option.title, option.subtitle, option.selected, OptionCard::Style::wide);
        card->setEnabled(option.enabled);
        // Inserting just before the notice puts each card after those added earlier, so the cards
        // keep the order of the options.
        optionsLayout_->insertWidget(optionsLayout_->indexOf(notice_), card);
        cards_.push_back(card);
        if (flow.step == OnboardingStep::mushaf) {
            const MushafEdition edition = MushafEdition::allCases()[i];
            connect(card, &QAbstractButton::clicked, this, [this, edition] { chooseEdition(edition); });
            if (option.showsStatusRow) {
                // scene() asks for a status row only where downloadOption() gave an offer, so this
                // one holds a value too. Its start sets the pending flag just as a click on the
                // card does, so a download begun through it also ends with the edition selected.
                const std::optional<MushafDownloadOption> offer =
                    downloadOption(edition, download, [this] { pendingDownloadSelection_ = true; });
                auto* row = new MushafDownloadStatusRow(*offer);
                // Added right after its card, so the row stands directly below it. One pointer is
                // enough to keep it, as a single edition can have an offer.
                optionsLayout_->insertWidget(optionsLayout_->indexOf(notice_), row);
                statusRow_ = row;
            }
        } else {
            const std::vector<IndonesianTranslation>& all = IndonesianTranslation::allCases();
            // The card after the last translation has no entry in the list and stands for no
            // translation: with three translations, index 3 gives an empty optional, which is
            // passed to the flow as the choice.
            const std::optional<IndonesianTranslation> translation =
                i < all.size() ? std::optional(all[i]) : std::nullopt;
            connect(card, &QAbstractButton::clicked, this, [this, translation] {
                session_.updateFlow([translation](OnboardingFlow& changed) { changed.selectTranslation(translation); });
            });
        }
    }
    // The new step may have fewer cards, or the one at that place may be disabled and unable to
    // take the focus; the focus is then left where Qt put it.
    if (focused && *focused < cards_.size() && cards_[*focused]->isEnabled()) {
        cards_[*focused]->setFocus(Qt::OtherFocusReason);
    }
}

QPropertyAnimation* OnboardingView::stepFade() const {
    return stepFade_;
}

void OnboardingView::animateStep() {
    // A step change during a fade starts over: the old animation and effect are removed first, so
    // the column carries one effect at a time.
    endStepFade();
    if (motion_.reducesMotion() || !isVisible()) {
        return;
    }
    auto* effect = new QGraphicsOpacityEffect(column_);
    effect->setOpacity(0);
    column_->setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", this);
    fade->setDuration(stepAnimationMs);
    fade->setEasingCurve(QEasingCurve::InOutQuad);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    // However the fade stops, at its end or cut short, the column is left without the effect.
    connect(fade, &QAbstractAnimation::stateChanged, this, [this, fade](QAbstractAnimation::State state) {
        // The comparison ignores a fade that endStepFade() has already let go of, including the
        // stop it causes itself.
        if (state == QAbstractAnimation::Stopped && fade == stepFade_) {
            endStepFade();
        }
    });
    // Stored before the start, so that the handler above recognises the fade even if it should end
    // inside start().
    stepFade_ = fade;
    fade->start();
}

void OnboardingView::endStepFade() {
    // The member is cleared before stop(), because stopping signals the state change at once and
    // the handler would otherwise call this method again. The deletion is deferred since the call
    // may come from that very signal. With no fade running the method does nothing, so callers
    // need not check.
    if (QPropertyAnimation* fade = std::exchange(stepFade_, nullptr)) {
        fade->stop();
        fade->deleteLater();
    }
    // Removing the effect deletes it: the steps draw in full from the next paint on.
    if (column_->graphicsEffect() != nullptr) {
        column_->setGraphicsEffect(nullptr);
    }
}

bool OnboardingView::event(QEvent* event) {
    // A new theme repaints every step control at once; a fade running on would show them half drawn.
    if (event->type() == TarviloTheme::changedEventType()) {
        endStepFade();
    }
    return QWidget::event(event);
}

void OnboardingView::hideEvent(QHideEvent* event) {
    // Nothing of the fade is left for the next show, which begins with the column in full;
    // animateStep() likewise starts none while the view is hidden.
    endStepFade();
    QWidget::hideEvent(event);
}

void OnboardingView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Key events arrive here when the focused control did not take them. Going through click()
        // keeps one path for both: Return moves on or finishes just as the button does.
        primary_->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void OnboardingView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), TarviloTheme::of(this).color(TarviloColorToken::paper));
}

void OnboardingView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The steps are laid out anew: they show in full at once.
    endStepFade();
    // Follows each change of width with the same test as the constructor, and the column takes
    // over the room when the preview is hidden.
    preview_->setVisible(isWide(width()));
}

} // namespace tarvilo
