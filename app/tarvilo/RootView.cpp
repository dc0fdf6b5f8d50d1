#include "RootView.h"

#include "MainToolbar.h"
#include "TarviloApp.h"
#include "data/download/BackgroundWork.h"
#include "design/TarviloTheme.h"
#include "design/components/TarviloIconButton.h"
#include "integrations/SurahSpotlightIndexer.h"
#include "integrations/WidgetSnapshotTrigger.h"
#include "library/BookmarkFolderDisplay.h"
#include "library/BookmarkSheetPresenter.h"
#include "localization/MushafJuzLabel.h"
#include "localization/MushafSurahLabel.h"
#include "mushafdata/MushafDataModel.h"
#include "mushafdata/MushafDataPanel.h"
#include "navigation/FocusedValues.h"
#include "navigation/ReadingLauncher.h"
#include "navigation/TableOfContentsModel.h"
#include "navigation/TableOfContentsPanel.h"
#include "pagereader/FocusModeCommands.h"
#include "pagereader/FocusWindowChrome.h"
#include "pagereader/MemorizationBar.h"
#include "pagereader/MemorizationCommands.h"
#include "pagereader/MemorizationScene.h"
#include "pagereader/MushafReaderView.h"
#include "platform/MotionPreference.h"
#include "platform/QtClipboard.h"
#include "playback/PlaybackHub.h"
#include "playback/PlaybackLifecycle.h"
#include "playback/PlaybackToolbarButton.h"
#include "playback/PlayerText.h"
#include "playback/RecitationPlayerBar.h"
#include "playback/RecitationPlayerBarView.h"
#include "reader/ReadingSettings.h"
#include "reader/focus/FocusMode.h"
#include "reader/library/BookmarkLibrary.h"
#include "reader/memorization/MemorizationMode.h"
#include "reader/navigation/LastReadStore.h"
#include "reader/navigation/ReaderPosition.h"
#include "reader/navigation/SurahSpotlightIdentifier.h"
#include "reader/playback/AyahPlaybackController.h"
#include "reader/search/SearchModel.h"
#include "reader/search/SearchRequest.h"
#include "reader/tajweed/TajweedLegendView.h"
#include "readingmenu/AaMenuPopover.h"
#include "readingmenu/AaMenuView.h"
#include "search/SearchPresenter.h"
#include "share/PosterPresenter.h"
#include "study/TadabburPanelPresenter.h"
#include "surahinfo/SurahInfoPresenter.h"
#include "surahinfo/SurahInfoSheetModifier.h"
#include "versereader/AyahReaderView.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QStackedLayout>

namespace tarvilo {

namespace {

/// The page count a window's reading position assumes until the first data generation is applied.
constexpr qint64 kPlaceholderPageCount = 604;
/// Room above and below the memorization bar.
constexpr int kBarSpaceAbove = 4;
constexpr int kBarSpaceBelow = 12;
/// How long the table of contents takes to slide in or out.
constexpr int kPanelSlideMs = 200;

/// A transparent layer that takes every click over the reader and reports it instead.
class ClickCatcher : public QWidget {
public:
    ClickCatcher(std::function<void()> onClick, QWidget* parent)
        : QWidget(parent), onClick_(std::move(onClick)) {
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        onClick_();
    }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void wheelEvent(QWheelEvent* event) override { event->accept(); }

private:
    std::function<void()> onClick_;
};

/// The window's search runs its store work on the application's background work.
SearchModel::Environment searchEnvironment(const TarviloApp& app) {
    SearchModel::Environment environment;
    environment.runDetached = BackgroundWork::runner(app.backgroundWork());
    return environment;
}

} // namespace

RootView::RootView(TarviloApp& app, MainToolbar& toolbar, FocusedValues& focused, QWidget* parent)
    : QWidget(parent), app_(app), settings_(app.settings()), data_(app.data()), toolbar_(toolbar),
      focused_(&focused), position_(std::make_unique<ReaderPosition>(
                              LastReadStore(app.environment().defaults), kPlaceholderPageCount)),
      navigation_(new TableOfContentsModel(this)), search_(new SearchModel(searchEnvironment(app), this)),
      focus_(new FocusMode(false, this)), memorization_(new MemorizationMode(this)),
      memorizationScene_(new MemorizationScene(*memorization_, app.data().source().has_value(), false,
                                               app.settings().preferences().readingMode, this)),
      chrome_(new FocusWindowChrome(false, this)), clipboard_(std::make_unique<QtClipboard>()),
      seenPreferences_(settings_.preferences()) {
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    dataPanel_ = new MushafDataPanel(&data_, true);
    stack_->addWidget(dataPanel_);
    readerArea_ = new QWidget;
    // The reader area keeps left for the table of contents and the next page whatever the interface language.
    readerArea_->setLayoutDirection(Qt::LeftToRight);
    stack_->addWidget(readerArea_);
    dismissLayer_ = new ClickCatcher([this] { navigation_->close(); }, readerArea_);
    dismissLayer_->hide();

    toolbar_.setReadingModesShown(true);
    navigation_->setBackgroundRunner(BackgroundWork::runner(app_.backgroundWork()));
    connect(&toolbar_, &MainToolbar::tableOfContentsToggled, navigation_, &TableOfContentsModel::toggle);
    connect(&toolbar_, &MainToolbar::readingModeChosen, this, [this](ReadingMode mode) {
        settings_.update([mode](ReadingPreferences& preferences) { preferences.readingMode = mode; });
    });
    connect(&toolbar_, &MainToolbar::focusRequested, this, &RootView::enterFocus);
    connect(&toolbar_, &MainToolbar::searchRequested, this, &RootView::openSearch);
    connect(&toolbar_, &MainToolbar::readingMenuToggled, this, &RootView::toggleReadingMenu);

    connect(&settings_, &ReadingSettings::preferencesChanged, this, &RootView::preferencesChanged);
    connect(&data_, &MushafDataModel::generationChanged, this, &RootView::generationChanged);
    connect(&data_, &MushafDataModel::sourceChanged, this, &RootView::sourceChanged);
    connect(&data_, &MushafDataModel::availableEditionsChanged, this, [this] {
        if (aaMenu_) {
            aaMenu_->menu()->setAvailableMushaf(data_.availableMushaf());
        }
    });
    connect(navigation_, &TableOfContentsModel::isPresentedChanged, this, [this] {
        layoutOverlays();
        updateFocusedValues();
    });
    connect(navigation_, &TableOfContentsModel::contentsChanged, this, [this] {
        if (reader_) {
            reader_->setContents(navigation_->contents());
        }
        if (bookmarkSheet_) {
            bookmarkSheet_->setContents(navigation_->contents());
        }
        studyPanel_->setContents(navigation_->contents());
    });
    connect(search_, &SearchModel::isPresentedChanged, this, [this] {
        memorizationScene_->setSearchOpen(search_->isPresented());
        layoutOverlays();
        updateFocusedValues();
    });
    connect(focus_, &FocusMode::isActiveChanged, this, [this] {
        chrome_->setFocused(focus_->isActive());
        toolbar_.setVisible(!focus_->isActive());
        updateBackground();
        layoutReaderContent();
        updateFocusedValues();
    });
    connect(memorization_, &MemorizationMode::isActiveChanged, this, &RootView::layoutReaderContent);
    if (BookmarkLibrary* library = app_.library()) {
        bookmarkSheet_ = new BookmarkSheetPresenter(*this, library, app_.notes(), *position_, this);
        connect(&toolbar_, &MainToolbar::bookmarksRequested, bookmarkSheet_, &BookmarkSheetPresenter::open);
        // Queued: a change can come from the ayah menu's own button, which the refresh replaces.
        connect(library, &BookmarkLibrary::bookmarksChanged, this, &RootView::refreshBookmarks,
                Qt::QueuedConnection);
        connect(library, &BookmarkLibrary::foldersChanged, this, &RootView::refreshBookmarks,
                Qt::QueuedConnection);
    }
    connect(memorizationScene_, &MemorizationScene::publishedChanged, this, &RootView::updateFocusedValues);
    // The poster editor, opened by the ayah menu's share action with the translation the window shows.
    poster_ = new PosterPresenter(*this, *clipboard_, this);
    poster_->translation = [this] { return position_->displayedTranslation(settings_.preferences().translation); };

    // The study panel at the right of the reader, and the surah information sheet.
    studyPanel_ = new TadabburPanelPresenter(*readerArea_, *position_, settings_, data_, app_.notes(), app_.motion(),
                                             clipboard_.get(), this);
    studyPanel_->setBackgroundRunner(BackgroundJobs::on(app_.backgroundWork()));
    studyPanel_->onLayoutChanged = [this] { layoutOverlays(); };
    studyPanel_->openSettings = [this] { app_.openSettings(); };
    surahInfo_ = new SurahInfoPresenter(this);
    surahInfoSheet_ = new SurahInfoSheetModifier(*surahInfo_, data_, settings_, *this, clipboard_.get(), this);
    surahInfoSheet_->setBackgroundRunner(BackgroundJobs::on(app_.backgroundWork()));

    // The recitation: the toolbar's button and the lifecycle that ties the window's controller to the hub.
    playbackButton_ = new PlaybackToolbarButton(&toolbar_);
    toolbar_.setPlaybackButton(playbackButton_);
    playbackLifecycle_ = new PlaybackLifecycle(PlaybackHub::shared(), focused, *this, this);
    playbackLifecycle_->setReciterId(settings_.preferences().reciterId);

    // Search: the panel over the window content, the request the search command opens it with, and a chosen
    // result moving the reading position.
    searchPresenter_ = new SearchPresenter(*search_, app_.motion(), *this, this);
    searchPresenter_->onSelect = [this](qint64 page) { position_->jump(page); };
    searchRequest_ = new SearchRequest([this] { openSearch(); }, this);

    // A request queued from outside is taken by the first window that can apply it.
    connect(&app_.launcher(), &ReadingLauncher::pendingChanged, this, &RootView::applyPendingDestination);

    // The desktop widgets follow the reading state; made after the preferences' handler, so that a new
    // translation has dropped the window's override before it publishes.
    widgetSnapshot_ = new WidgetSnapshotTrigger(app_.widgetSnapshotPublisher(), data_, settings_, app_.library(),
                                                *position_, *navigation_, this);

    hadSource_ = data_.source().has_value();
    route();
    applyTheme();
}

RootView::~RootView() {
    closeReadingMenu();
    playbackLifecycle_->windowClosed();
    playbackLifecycle_->setPlayback(nullptr);
    if (playbackButton_) {
        playbackButton_->setPlayback(nullptr);
    }
    if (focused_) {
        focused_->withdraw(TableOfContentsModel::focusKey);
        focused_->withdraw(FocusModeCommands::focusKey);
        focused_->withdraw(MemorizationCommands::focusKey);
        focused_->withdraw(QLatin1String(SearchRequest::focusKey));
    }
}

QWidget* RootView::readerContent() const {
    return readerContent_;
}
MushafReaderView* RootView::reader() const {
    return reader_;
}
AyahReaderView* RootView::ayahReader() const {
    return ayahReader_;
}
QWidget* RootView::activeReader() const {
    if (ayahReader_) {
        return ayahReader_;
    }
    return reader_;
}
MemorizationBar* RootView::memorizationBar() const {
    return bar_;
}
RecitationPlayerBar* RootView::playerBar() const {
    return playerBar_;
}
TableOfContentsPanel* RootView::tableOfContentsPanel() const {
    return tableOfContentsPanel_;
}
AaMenuPopover* RootView::readingMenu() const {
    return aaMenu_;
}

bool RootView::showsDataPanel() const {
    return stack_->currentWidget() == dataPanel_;
}

bool RootView::usesPaperBackground() const {
    return focus_->isActive();
}

void RootView::route() {
    const bool hasData = data_.source().has_value();
    memorizationScene_->setHasData(hasData);
    stack_->setCurrentWidget(hasData ? readerArea_ : dataPanel_);
    if (bookmarkSheet_) {
        bookmarkSheet_->setSource(data_.source());
    }
    studyPanel_->setSource(data_.source());
    poster_->setSource(data_.source());
    rebuildReaderContent();
    updateToolbar();
    updateFocusedValues();
}

void RootView::rebuildReaderContent() {
    // The reader content belongs to one data generation; a new one starts afresh.
    delete readerContent_.data();
    delete tableOfContentsPanel_.data();
    panelOpen_ = false;
    const std::optional<MushafPageSource>& source = data_.source();
    if (!source) {
        layoutOverlays();
        return;
    }
    readerContent_ = new QWidget(readerArea_);
    makeReader();
    bar_ = new MemorizationBar(*memorization_, memorizationPlayback(), readerContent_);
    // Bars and panels show interface text: they take the interface direction back.
    bar_->setLayoutDirection(QGuiApplication::layoutDirection());
    playerBar_ = new RecitationPlayerBar(app_.audioDownloads(), &app_.motion(), *readerContent_);
    playerBar_->view()->setLayoutDirection(QGuiApplication::layoutDirection());
    playerBar_->setStore(source->store);
    playerBar_->setPlayback(playback_.get());
    playerBar_->setOpenDownloads([this] { app_.openSettings(SettingsTab::downloads); });
    connect(playerBar_, &RecitationPlayerBar::layoutChanged, this, &RootView::layoutReaderContent);
    readerContent_->show();
    tableOfContentsPanel_ = new TableOfContentsPanel(*navigation_, *position_, source->store, readerArea_);
    tableOfContentsPanel_->setLayoutDirection(QGuiApplication::layoutDirection());
    tableOfContentsPanel_->hide();
    layoutOverlays();
}

void RootView::makeReader() {
    // The verse reader in verse reading mode, the page reader otherwise; either keeps the window's position.
    delete reader_.data();
    delete ayahReader_.data();
    const std::optional<MushafPageSource>& source = data_.source();
    if (settings_.preferences().readingMode == ReadingMode::ayah && source) {
        ayahReader_ = new AyahReaderView(settings_, *source, *position_, *focus_, app_.motion(),
                                         clipboard_.get(), readerContent_);
        ayahReader_->setBackgroundRunner(BackgroundWork::runner(app_.backgroundWork()));
        ayahReader_->setOnSurahInfo([this](qint64 surah) { surahInfo_->show(surah); });
    } else {
        const auto& makeCommitTimer = app_.environment().makeReadCommitTimer;
        reader_ = new MushafReaderView(settings_, source, *position_, *focus_, *memorization_, app_.motion(),
                                       makeCommitTimer ? makeCommitTimer() : nullptr, readerContent_);
        reader_->setHeaderLabels([](qint64 juz) { return MushafJuzLabel::text(juz); },
                                 MushafSurahLabel::prefix());
        reader_->setUiLayoutDirection(QGuiApplication::layoutDirection());
        reader_->onSurahInfo = [this](qint64 surah) { surahInfo_->show(surah); };
        reader_->setContents(navigation_->contents());
    }
    refreshBookmarks();
    activeReader()->show();
}

void RootView::refreshBookmarks() {
    if (!reader_ && !ayahReader_) {
        return;
    }
    BookmarkLibrary* library = app_.library();
    // The ayah menu offers what this window can do with an ayah: its translation card, reciting from it where
    // sound can play, and bookmarking it where there is a library.
    AyahMenuActions actions = AyahMenuActions::none();
    actions.translation = [position = position_.get()](MushafAyahKey) { position->toggleTranslationCard(); };
    if (canPlay()) {
        actions.play = [this](MushafAyahKey ayah) {
            if (playback_) {
                playback_->play(ayah);
            }
        };
    }
    actions.share = [this](MushafAyahKey ayah) { poster_->share(ayah); };
    std::function<bool(const MushafAyahKey&)> isBookmarked;
    std::function<std::optional<TarviloBookmarkFolderToken>(const MushafAyahKey&)> bookmarkToken;
    if (app_.notes()) {
        actions.tafsir = [this](MushafAyahKey) { position_->openTadabbur(); };
    }
    if (library) {
        actions.bookmark = [library](MushafAyahKey ayah) { library->toggleBookmark(ayah); };
        isBookmarked = [library](const MushafAyahKey& ayah) { return library->isBookmarked(ayah); };
        bookmarkToken = [library](const MushafAyahKey& ayah) { return markerToken(*library, ayah); };
    }
    if (ayahReader_) {
        ayahReader_->setAyahActions(std::move(actions), std::move(isBookmarked));
        return;
    }
    reader_->setAyahMenu(std::move(actions), std::move(isBookmarked), clipboard_.get());
    reader_->setBookmarkToken(std::move(bookmarkToken));
}

bool RootView::canPlay() const {
    return app_.playbackEnvironment() && app_.environment().makeAudioBackend;
}

std::optional<MemorizationPlayback> RootView::memorizationPlayback() {
    if (!canPlay()) {
        return std::nullopt;
    }
    // The window's controller is made anew by each launch task: the bar asks for the one current at its call.
    MemorizationPlayback playback;
    playback.repeatTitle = [this] {
        return PlayerText::repeatTitle(playback_ ? playback_->repeatMode() : AyahRepeatMode::once);
    };
    playback.play = [this](const MushafAyahKey& ayah) {
        if (playback_) {
            playback_->play(ayah);
        }
    };
    playback.cycleRepeat = [this] {
        if (playback_) {
            playback_->cycleRepeat();
        }
    };
    return playback;
}

void RootView::layoutReaderContent() {
    if (!readerContent_) {
        return;
    }
    const QRect area = readerContent_->rect();
    const bool showsBar = memorization_->isActive() && !focus_->isActive() &&
                          settings_.preferences().readingMode == ReadingMode::mushaf;
    bar_->setVisible(showsBar);
    // The player bar at the foot, then the memorization bar right on top of it.
    int readerHeight = playerBar_->place(area.width(), area.height());
    if (showsBar) {
        const QSize barSize = bar_->sizeHint();
        readerHeight -= barSize.height() + kBarSpaceAbove + (playerBar_->isShown() ? 0 : kBarSpaceBelow);
        bar_->setGeometry((area.width() - barSize.width()) / 2, readerHeight + kBarSpaceAbove,
                          barSize.width(), barSize.height());
    }
    activeReader()->setGeometry(0, 0, area.width(), std::max(0, readerHeight));
}

void RootView::layoutOverlays() {
    const QRect area = readerArea_->rect();
    const bool panelOpen = navigation_->isPresented() && readerContent_;
    // The study panel stands beside the reader, which narrows by the width the panel takes.
    const QRect readerRect = area.adjusted(0, 0, -studyPanel_->occupiedWidth(), 0);
    if (readerContent_) {
        readerContent_->setGeometry(readerRect);
        layoutReaderContent();
        // The reader behaves as covered while the table of contents or search is open.
        if (reader_) {
            reader_->setNavigationPanelOpen(panelOpen || search_->isPresented());
        } else if (ayahReader_) {
            ayahReader_->setNavigationPanelOpen(panelOpen || search_->isPresented());
        }
    }
    studyPanel_->place(area);
    dismissLayer_->setGeometry(readerRect);
    dismissLayer_->setVisible(panelOpen);
    dismissLayer_->raise();
    if (tableOfContentsPanel_) {
        placePanel(panelOpen, area.height());
    }
}

void RootView::placePanel(bool open, int height) {
    TableOfContentsPanel* panel = tableOfContentsPanel_;
    const int width = TableOfContentsPanel::panelWidth;
    const QPoint shown(0, 0);
    const QPoint hidden(-width, 0);
    panel->resize(width, height);
    panel->raise();
    const bool changed = open != panelOpen_;
    panelOpen_ = open;
    if (!changed) {
        if (!panelSlide_ || panelSlide_->state() != QAbstractAnimation::Running) {
            panel->move(open ? shown : hidden);
            panel->setVisible(open);
        }
        return;
    }
    delete panelSlide_.data();
    if (app_.motion().reducesMotion() || !isVisible()) {
        panel->move(open ? shown : hidden);
        panel->setVisible(open);
        return;
    }
    // The panel slides in from the left edge and back out, then hides.
    if (open && !panel->isVisible()) {
        panel->move(hidden);
    }
    panel->show();
    auto* slide = new QPropertyAnimation(panel, "pos", panel);
    slide->setDuration(kPanelSlideMs);
    slide->setEasingCurve(QEasingCurve::InOutCubic);
    slide->setStartValue(panel->pos());
    slide->setEndValue(open ? shown : hidden);
    if (!open) {
        connect(slide, &QPropertyAnimation::finished, panel, &QWidget::hide);
    }
    panelSlide_ = slide;
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void RootView::updateToolbar() {
    toolbar_.setAvailability(data_.source().has_value(), app_.library() != nullptr);
    if (playbackButton_) {
        playbackButton_->setDataAvailable(data_.source().has_value());
    }
    toolbar_.setReadingMode(settings_.preferences().readingMode);
}

void RootView::updateFocusedValues() {
    // Under the onboarding overlay the window's registry is covered: it holds these but offers none.
    const bool hasData = data_.source().has_value();
    if (!focused_) {
        return;
    }
    focused_->publish(TableOfContentsModel::focusKey,
                      hasData && !focus_->isActive() && !search_->isPresented() ? navigation_ : nullptr);
    focused_->publish(FocusModeCommands::focusKey, hasData ? focus_ : nullptr);
    focused_->publish(MemorizationCommands::focusKey, memorizationScene_->published());
    focused_->publish(QLatin1String(SearchRequest::focusKey), hasData ? searchRequest_ : nullptr);
}

void RootView::updateBackground() {
    QPalette colors = palette();
    colors.setColor(QPalette::Window,
                    TarviloTheme::of(this).color(focus_->isActive() ? TarviloColorToken::paper
                                                                    : TarviloColorToken::desk));
    setPalette(colors);
    setAutoFillBackground(true);
}

void RootView::applyTheme() {
    QWidget* target = window() ? window() : this;
    const TarviloTheme theme = settings_.preferences().theme.designTheme();
    if (!TarviloTheme::isSetOn(*target) || TarviloTheme::of(target) != theme) {
        TarviloTheme::set(*target, theme);
    }
    updateBackground();
}

void RootView::toggleReadingMenu() {
    if (aaMenu_) {
        closeReadingMenu();
        return;
    }
    auto* menu =
        new AaMenuView(settings_, AaMenuTajweed::make(data_.source(), settings_.preferences().readingMode),
                       data_.availableMushaf(), std::nullopt, memorization_);
    menu->setLegendFactory([] { return new TajweedLegendView; });
    // The optional edition's download is offered where there is a writable root to install it into.
    menu->setDownloads(app_.editionDownloads());
    aaMenu_ = new AaMenuPopover(menu, this);
    TarviloTheme::set(*aaMenu_, settings_.preferences().theme.designTheme());
    aaMenu_->popup(*toolbar_.readingMenuButton());
}

void RootView::closeReadingMenu() {
    if (aaMenu_) {
        aaMenu_->close();
        aaMenu_ = nullptr;
    }
}

void RootView::enterFocus() {
    navigation_->close();
    search_->close();
    closeReadingMenu();
    focus_->enter();
}

void RootView::openSearch() {
    const std::optional<MushafPageSource>& source = data_.source();
    if (!source || search_->isPresented()) {
        return;
    }
    navigation_->close();
    closeReadingMenu();
    search_->present(source->store, source->translations, navigation_->contents(),
                     settings_.preferences().translation, data_.morphologyStore());
}

void RootView::runLaunchTask() {
    const quint64 run = ++launchRun_;
    generation_.apply(data_, *position_, settings_, app_.library());
    seenPreferences_ = settings_.preferences();
    rebuildPlayback();
    search_->close();
    navigation_->close();
    const std::optional<MushafPageSource>& source = data_.source();
    navigation_->load(source ? source->store : nullptr, [this, run] {
        // Every run applies what is pending once its contents are loaded, also a superseded one.
        applyPendingDestination();
        widgetSnapshot_->publish();
        // The desktop's search offers the surahs of the contents just loaded.
        if (navigation_->contents() && app_.searchableIndex() != nullptr) {
            SurahSpotlightIndexer::reindex(*navigation_->contents(), *app_.searchableIndex());
        }
        if (run == launchRun_ && onLaunchTaskDone) {
            onLaunchTaskDone();
        }
    });
}

void RootView::preferencesChanged() {
    const ReadingPreferences now = settings_.preferences();
    const ReadingPreferences before = std::exchange(seenPreferences_, now);
    if (now.theme != before.theme) {
        applyTheme();
        if (aaMenu_) {
            TarviloTheme::set(*aaMenu_, now.theme.designTheme());
        }
    }
    if (now.readingMode != before.readingMode) {
        toolbar_.setReadingMode(now.readingMode);
        memorizationScene_->setReadingMode(now.readingMode);
        if (readerContent_) {
            makeReader();
            bar_->raise();
        }
        layoutReaderContent();
        if (aaMenu_) {
            aaMenu_->menu()->setTajweed(AaMenuTajweed::make(data_.source(), now.readingMode));
        }
    }
    if (now.reciterId != before.reciterId) {
        playbackLifecycle_->setReciterId(now.reciterId);
    }
    if (now.translation != before.translation) {
        position_->resetTranslationOverride();
    }
    if (now.mushaf != before.mushaf) {
        // A chosen edition is selected; one that cannot be shown snaps the preference back to the one on
        // screen.
        data_.select(now.mushaf.layoutEdition());
        if (data_.source() && MushafEdition::from(data_.edition()) != settings_.preferences().mushaf) {
            const MushafEdition active = MushafEdition::from(data_.edition());
            settings_.update([active](ReadingPreferences& preferences) { preferences.mushaf = active; });
        }
    }
}

void RootView::generationChanged() {
    route();
    if (aaMenu_) {
        aaMenu_->menu()->setTajweed(AaMenuTajweed::make(data_.source(), settings_.preferences().readingMode));
    }
    if (shown_) {
        runLaunchTask();
    }
}

void RootView::sourceChanged() {
    const bool hasSource = data_.source().has_value();
    if (hadSource_ && !hasSource) {
        focus_->exit();
        memorization_->exit();
        search_->close();
    }
    hadSource_ = hasSource;
}

void RootView::rebuildPlayback() {
    // One controller per data generation: the old one is stopped, the new one takes its place (releasing the
    // old one from the hub when it was followed), and only then does the old one go.
    std::unique_ptr<AyahPlaybackController> old = std::move(playback_);
    if (old) {
        old->stop();
    }
    const std::optional<MushafPageSource>& source = data_.source();
    const std::optional<PlaybackEnvironment>& environment = app_.playbackEnvironment();
    const RecitationPlayer::BackendFactory& makeBackend = app_.environment().makeAudioBackend;
    if (source && environment && makeBackend) {
        auto* player = new RecitationPlayer(environment->storage, environment->timelines, makeBackend,
                                            std::chrono::milliseconds(16));
        playback_ = std::make_unique<AyahPlaybackController>(player, position_.get(), source->store);
        playback_->setPreferredReciterID(settings_.preferences().reciterId);
        playback_->onReciterChoice = [settings = &settings_](const Reciter& reciter) {
            settings->update(
                [id = reciter.id](ReadingPreferences& preferences) { preferences.reciterId = id; });
        };
    }
    if (playback_) {
        connect(playback_.get(), &AyahPlaybackController::repeatModeChanged, this, [this] {
            if (bar_) {
                bar_->refresh();
            }
        });
    }
    if (bar_) {
        bar_->refresh();
    }
    if (playerBar_) {
        playerBar_->setPlayback(playback_.get());
    }
    playbackLifecycle_->setStore(source ? source->store : nullptr);
    playbackLifecycle_->setPlayback(playback_.get());
    if (playbackButton_) {
        playbackButton_->setPlayback(playback_.get());
    }
    old.reset();
}

void RootView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && search_->isPresented()) {
        search_->close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void RootView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutOverlays();
}

void RootView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Each appearance hands the window's search the process's index (none when it could not be opened)
    // and has committed pages marked read in the library.
    search_->setIndex(app_.searchIndex());
    position_->onPagesRead = [library = app_.library()](PageRange pages) {
        if (library) {
            library->markRead(pages);
        }
    };
    app_.startBackgroundChecks();
    applyTheme();
    layoutOverlays();
    if (!shown_) {
        shown_ = true;
        runLaunchTask();
    }
    // The appearance ends by applying a pending request, after the launch task has taken the data's page
    // count.
    applyPendingDestination();
}

std::optional<ReadingIntentError> RootView::openUrl(const QUrl& url) {
    std::optional<ReadingIntentError> error;
    try {
        // Every window hears of the request; this one alone takes it.
        const ReadingLauncher::Addressing forThisWindow(app_.launcher(), this);
        app_.launcher().open(url);
    } catch (...) {
        // An earlier request may still be pending.
        error = ReadingIntentError::fromCurrentException();
    }
    applyPendingDestination();
    return error;
}

void RootView::continueSpotlightItem(const QString& identifier) {
    const std::optional<qint64> surah = SurahSpotlightIdentifier::surah(identifier);
    if (!surah) {
        return;
    }
    try {
        const ReadingLauncher::Addressing forThisWindow(app_.launcher(), this);
        app_.launcher().open(*surah);
    } catch (const std::exception&) {
        // Ignored as for links.
    }
    applyPendingDestination();
}

void RootView::applyPendingDestination() {
    if (!data_.source()) {
        return;
    }
    const std::optional<ReadingDestination> destination = app_.launcher().consume(this);
    if (!destination) {
        return;
    }
    closePanelsForOutsideRequest();
    if (destination->kind == ReadingDestination::Kind::ayah && destination->ayah) {
        position_->reveal(*destination->ayah, destination->page);
    } else {
        position_->jump(destination->page);
    }
}

void RootView::closePanelsForOutsideRequest() {
    navigation_->close();
    search_->close();
    closeReadingMenu();
}

} // namespace tarvilo
