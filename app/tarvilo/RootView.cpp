/*
 * Ties one window's parts together: it shows either the data panel or the reader area, and passes
 * changes between the toolbar, the preferences, the data model and the panels. Preferences are the
 * hub for reading choices: the toolbar only writes them, and preferencesChanged then updates
 * whatever depends on them. A new data generation goes through route, which rebuilds the reader
 * content, and once the view has been shown also through runLaunchTask, which loads the table of
 * contents. Requests from outside wait in the launcher until applyPendingDestination can take
 * them. layoutOverlays is the one place that divides the reader area, so what opens or closes a
 * panel ends there.
 */
#include "RootView.h"

#include "MainToolbar.h"
#include "ReaderContent.h"
#include "TarviloApp.h"
#include "data/download/BackgroundWork.h"
#include "design/TarviloTheme.h"
#include "integrations/SurahSpotlightIndexer.h"
#include "integrations/WidgetSnapshotTrigger.h"
#include "library/BookmarkSheetPresenter.h"
#include "mushafdata/MushafDataModel.h"
#include "mushafdata/MushafDataPanel.h"
#include "navigation/FocusedValues.h"
#include "navigation/ReadingLauncher.h"
#include "navigation/TableOfContentsModel.h"
#include "navigation/TableOfContentsOverlay.h"
#include "navigation/TableOfContentsPanel.h"
#include "pagereader/FocusModeCommands.h"
#include "pagereader/FocusWindowChrome.h"
#include "pagereader/MemorizationCommands.h"
#include "pagereader/MemorizationScene.h"
#include "pagereader/MushafReaderView.h"
#include "platform/MotionPreference.h"
#include "platform/QtClipboard.h"
#include "playback/PlaybackLifecycle.h"
#include "playback/PlaybackToolbarButton.h"
#include "playback/RecitationPlayerBar.h"
#include "playback/WindowPlayback.h"
#include "reader/ReadingSettings.h"
#include "reader/focus/FocusMode.h"
#include "reader/library/BookmarkLibrary.h"
#include "reader/memorization/MemorizationMode.h"
#include "reader/navigation/LastReadStore.h"
#include "reader/navigation/ReaderPosition.h"
#include "reader/navigation/SurahSpotlightIdentifier.h"
#include "reader/search/SearchModel.h"
#include "reader/search/SearchRequest.h"
#include "readingmenu/AaMenuPopover.h"
#include "readingmenu/ReadingMenuPresenter.h"
#include "search/SearchPresenter.h"
#include "share/PosterPresenter.h"
#include "study/TadabburPanelPresenter.h"
#include "surahinfo/SurahInfoPresenter.h"
#include "surahinfo/SurahInfoSheetModifier.h"
#include "versereader/AyahReaderView.h"

#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QStackedLayout>

namespace tarvilo {

namespace {

/// The page count a window's reading position assumes until the first data generation is applied.
constexpr qint64 kPlaceholderPageCount = 604;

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
    // Made without a parent, like the reader area: adding them to the stacked layout makes them
    // children of this view.
    dataPanel_ = new MushafDataPanel(&data_, true);
    stack_->addWidget(dataPanel_);
    readerArea_ = new QWidget;
    // The reader area keeps left for the table of contents and the next page whatever the interface language.
    readerArea_->setLayoutDirection(Qt::LeftToRight);
    stack_->addWidget(readerArea_);
    tableOfContents_ =
        new TableOfContentsOverlay(*navigation_, *position_, app_.motion(), *readerArea_, *this, this);

    toolbar_.setReadingModesShown(true);
    navigation_->setBackgroundRunner(BackgroundWork::runner(app_.backgroundWork()));
    connect(&toolbar_, &MainToolbar::tableOfContentsToggled, navigation_, &TableOfContentsModel::toggle);
    // Writes only the preference. The check mark, the reader and the layout follow in
    // preferencesChanged, so a mode set elsewhere takes the same path.
    connect(&toolbar_, &MainToolbar::readingModeChosen, this, [this](ReadingMode mode) {
        settings_.update([mode](ReadingPreferences& preferences) { preferences.readingMode = mode; });
    });
    connect(&toolbar_, &MainToolbar::focusRequested, this, &RootView::enterFocus);
    connect(&toolbar_, &MainToolbar::searchRequested, this, &RootView::openSearch);
    connect(&toolbar_, &MainToolbar::readingMenuToggled, this, &RootView::toggleReadingMenu);

    connect(&settings_, &ReadingSettings::preferencesChanged, this, &RootView::preferencesChanged);
    connect(&data_, &MushafDataModel::generationChanged, this, &RootView::generationChanged);
    connect(&data_, &MushafDataModel::sourceChanged, this, &RootView::sourceChanged);
    connect(navigation_, &TableOfContentsModel::isPresentedChanged, this, [this] {
        layoutOverlays();
        updateFocusedValues();
    });
    // Contents arrive after the load, often later than the parts that show them, so they are
    // handed round here. The reader is skipped in verse mode, and the sheet where there is no
    // library.
    connect(navigation_, &TableOfContentsModel::contentsChanged, this, [this] {
        if (readerContent_ && readerContent_->reader()) {
            readerContent_->reader()->setContents(navigation_->contents());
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
    // Entering and leaving run the same steps, each reading the current state. The layout has to
    // follow because the memorization bar is hidden in focus mode, and the focused values because
    // the table of contents is withdrawn.
    connect(focus_, &FocusMode::isActiveChanged, this, [this] {
        chrome_->setFocused(focus_->isActive());
        toolbar_.setVisible(!focus_->isActive());
        updateBackground();
        layoutReaderContent();
        updateFocusedValues();
    });
    connect(memorization_, &MemorizationMode::isActiveChanged, this, &RootView::layoutReaderContent);
    // Without a library there is no sheet and the toolbar's bookmark signal has no receiver;
    // setAvailability keeps that button disabled as well.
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
    // Evaluated when the poster asks, not when it is made, so an override chosen in this window
    // counts.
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
    playback_ = std::make_unique<WindowPlayback>(app_, toolbar_, focused, *this, *position_);
    // The controller outlives a data generation, and there may be no reader content at the time of
    // the call.
    playback_->onControllerChanged = [this] {
        if (readerContent_) {
            readerContent_->playbackChanged();
        }
    };
    playback_->onRepeatModeChanged = [this] {
        if (readerContent_) {
            readerContent_->repeatModeChanged();
        }
    };

    // The reading menu under the toolbar's button.
    readingMenu_ = new ReadingMenuPresenter(settings_, data_, *memorization_, app_.editionDownloads(), toolbar_,
                                            *this, this);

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

    // Records the starting state before any change arrives, so that sourceChanged can recognize
    // the loss of a source.
    hadSource_ = data_.source().has_value();
    // Comes after the parts are made, since it pushes the source into the study panel and the
    // poster and asks the playback for its button. The contents are not loaded here; that waits
    // for the first showEvent.
    route();
    applyTheme();
}

RootView::~RootView() {
    closeReadingMenu();
    // The recitation stops and leaves the hub before the rest of the window goes.
    playback_.reset();
    // The focused values are another child of the window and may be destroyed before this view.
    // The four keys withdrawn are the ones updateFocusedValues publishes.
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
// Null without data and also in verse reading mode, so callers have to test it; ayahReader is null
// in the opposite mode.
MushafReaderView* RootView::reader() const {
    return readerContent_ ? readerContent_->reader() : nullptr;
}
AyahReaderView* RootView::ayahReader() const {
    return readerContent_ ? readerContent_->ayahReader() : nullptr;
}
MemorizationBar* RootView::memorizationBar() const {
    return readerContent_ ? readerContent_->memorizationBar() : nullptr;
}
RecitationPlayerBar* RootView::playerBar() const {
    return readerContent_ ? readerContent_->playerBar() : nullptr;
}
TableOfContentsPanel* RootView::tableOfContentsPanel() const {
    return tableOfContents_->panel();
}
QWidget* RootView::panelDismissLayer() const {
    return tableOfContents_->dismissLayer();
}
QPropertyAnimation* RootView::panelSlide() const {
    return tableOfContents_->slide();
}
AaMenuPopover* RootView::readingMenu() const {
    return readingMenu_->popover();
}
AyahPlaybackController* RootView::playback() const {
    return playback_->controller();
}
PlaybackLifecycle& RootView::playbackLifecycle() const {
    return playback_->lifecycle();
}
PlaybackToolbarButton* RootView::playbackButton() const {
    return playback_->toolbarButton();
}

bool RootView::showsDataPanel() const {
    return stack_->currentWidget() == dataPanel_;
}

bool RootView::usesPaperBackground() const {
    return focus_->isActive();
}

// Brings the window in line with the data's current source, present or not. The panels get the
// source before the reader content is rebuilt, and the toolbar and menu commands are updated last.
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
    // Drops what was built on the previous store before the new source is looked at, so nothing of
    // the old generation remains when there is no new one.
    tableOfContents_->rebuild(nullptr);
    const std::optional<MushafPageSource>& source = data_.source();
    if (!source) {
        layoutOverlays();
        return;
    }
    // The braces fill ReaderContent::Window by position, so the order must match the order of its
    // fields. They are references into this view, which must outlive the content.
    readerContent_ = new ReaderContent({app_, *position_, *focus_, *memorization_, *navigation_, *playback_,
                                        *poster_, *surahInfo_, clipboard_.get()},
                                       readerArea_);
    readerContent_->show();
    tableOfContents_->rebuild(source->store);
    layoutOverlays();
}

void RootView::refreshBookmarks() {
    if (readerContent_) {
        readerContent_->refreshBookmarks();
    }
}

void RootView::layoutReaderContent() {
    if (readerContent_) {
        readerContent_->layOut();
    }
}

void RootView::layoutOverlays() {
    const QRect area = readerArea_->rect();
    // The model can be open while there is no reader content; the panel counts as open only when
    // there is something to lay it over.
    const bool panelOpen = navigation_->isPresented() && readerContent_;
    // The study panel stands beside the reader, which narrows by the width the panel takes.
    const QRect readerRect = area.adjusted(0, 0, -studyPanel_->occupiedWidth(), 0);
    if (readerContent_) {
        // The geometry has to be set first, because layOut computes from the content's own
        // rectangle. In an area 1100 wide with a study panel taking 320, the reader content gets
        // 780.
        readerContent_->setGeometry(readerRect);
        readerContent_->layOut();
        // An open search covers the reader just as the table of contents does, so either one sets
        // the flag.
        readerContent_->setNavigationPanelOpen(panelOpen || search_->isPresented());
    }
    studyPanel_->place(area);
    tableOfContents_->place(readerRect, panelOpen);
}

void RootView::updateToolbar() {
    toolbar_.setAvailability(data_.source().has_value(), app_.library() != nullptr);
    // The window may have no playback button, and the toolbar's own setAvailability does not cover
    // it.
    if (PlaybackToolbarButton* button = playback_->toolbarButton()) {
        button->setDataAvailable(data_.source().has_value());
    }
    toolbar_.setReadingMode(settings_.preferences().readingMode);
}

void RootView::updateFocusedValues() {
    // Under the onboarding overlay the window's registry is covered: it holds these but offers none.
    const bool hasData = data_.source().has_value();
    if (!focused_) {
        return;
    }
    // Publishing null offers nothing to the menu command. The table of contents is also held back
    // in focus mode and under an open search, while focus mode and search need only data.
    focused_->publish(TableOfContentsModel::focusKey,
                      hasData && !focus_->isActive() && !search_->isPresented() ? navigation_ : nullptr);
    focused_->publish(FocusModeCommands::focusKey, hasData ? focus_ : nullptr);
    focused_->publish(MemorizationCommands::focusKey, memorizationScene_->published());
    focused_->publish(QLatin1String(SearchRequest::focusKey), hasData ? searchRequest_ : nullptr);
}

// The reader's surroundings take the paper colour in focus mode and the desk colour otherwise, so
// this runs again after a change of theme or focus.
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
    // Sets the theme only if none is set on the window yet or a different one is, which spares
    // repeated work since each showEvent comes through here. The background is refreshed either
    // way.
    if (!TarviloTheme::isSetOn(*target) || TarviloTheme::of(target) != theme) {
        TarviloTheme::set(*target, theme);
    }
    updateBackground();
}

void RootView::toggleReadingMenu() {
    readingMenu_->toggle();
}

void RootView::closeReadingMenu() {
    readingMenu_->close();
}

// Panels are closed before focus mode starts, so none stays open over the page once the toolbar is
// gone.
void RootView::enterFocus() {
    navigation_->close();
    search_->close();
    closeReadingMenu();
    focus_->enter();
}

void RootView::openSearch() {
    const std::optional<MushafPageSource>& source = data_.source();
    // A second request while search is open is ignored, so the search in progress is not started
    // over.
    if (!source || search_->isPresented()) {
        return;
    }
    navigation_->close();
    closeReadingMenu();
    // Search gets the stores of the source current at this moment. The contents may still be
    // missing if their load has not finished.
    search_->present(source->store, source->translations, navigation_->contents(),
                     settings_.preferences().translation, data_.morphologyStore());
}

void RootView::runLaunchTask() {
    // Numbers the runs to tell a superseded load from the latest. If run 1 is still loading when a
    // new generation starts run 2, the callback of run 1 finds launchRun_ at 2 and does not report
    // completion.
    const quint64 run = ++launchRun_;
    // Must come before a pending destination is applied, because it gives the reading position the
    // page count of the data in place of the placeholder.
    generation_.apply(data_, *position_, settings_, app_.library());
    // Read again after the generation was applied to the settings, so the next preferencesChanged
    // compares with the state this run starts from.
    seenPreferences_ = settings_.preferences();
    rebuildPlayback();
    search_->close();
    navigation_->close();
    const std::optional<MushafPageSource>& source = data_.source();
    // Without a source the load gets a null store, and the callback copes with contents that are
    // missing.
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
    // Stores the new preferences before anything reacts to them. A handler below may update the
    // settings again, and that nested call must compare with this state, not with the older one.
    const ReadingPreferences before = std::exchange(seenPreferences_, now);
    if (now.theme != before.theme) {
        applyTheme();
        readingMenu_->themeChanged();
    }
    if (now.readingMode != before.readingMode) {
        toolbar_.setReadingMode(now.readingMode);
        memorizationScene_->setReadingMode(now.readingMode);
        if (readerContent_) {
            // The new reader comes without a geometry, which is why the layout follows straight
            // after.
            readerContent_->makeReader();
        }
        layoutReaderContent();
        readingMenu_->tajweedChanged();
    }
    if (now.reciterId != before.reciterId) {
        playback_->lifecycle().setReciterId(now.reciterId);
    }
    if (now.translation != before.translation) {
        // The window's own override would otherwise keep hiding the translation just chosen in the
        // preferences.
        position_->resetTranslationOverride();
    }
    if (now.mushaf != before.mushaf) {
        // A chosen edition is selected; one that cannot be shown snaps the preference back to the one on
        // screen.
        data_.select(now.mushaf.layoutEdition());
        // Suppose A is on screen and B is chosen but cannot be shown: after select the edition is
        // still A, which differs from the preference B, so the preference is set back to A. The
        // change that follows selects A, finds both equal and ends there. Without a source there
        // is no edition on screen to return to, and the choice stands.
        if (data_.source() && MushafEdition::from(data_.edition()) != settings_.preferences().mushaf) {
            const MushafEdition active = MushafEdition::from(data_.edition());
            settings_.update([active](ReadingPreferences& preferences) { preferences.mushaf = active; });
        }
    }
}

void RootView::generationChanged() {
    route();
    readingMenu_->tajweedChanged();
    // Before the first appearance the run is left to showEvent, which then works on whatever
    // generation is current.
    if (shown_) {
        runLaunchTask();
    }
}

void RootView::sourceChanged() {
    const bool hasSource = data_.source().has_value();
    // Acts only on the step from having a source to having none. Focus mode hides the toolbar, and
    // staying in it would leave the data panel without one.
    if (hadSource_ && !hasSource) {
        focus_->exit();
        memorization_->exit();
        search_->close();
    }
    hadSource_ = hasSource;
}

void RootView::rebuildPlayback() {
    playback_->rebuild();
}

void RootView::keyPressEvent(QKeyEvent* event) {
    // Escape is taken only while search is open; otherwise the event goes on to the base class.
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
    // Replaced at each appearance and bound to the library of that moment. Without a library the
    // pages are simply not marked.
    position_->onPagesRead = [library = app_.library()](PageRange pages) {
        if (library) {
            library->markRead(pages);
        }
    };
    app_.startBackgroundChecks();
    applyTheme();
    layoutOverlays();
    // A window can be shown again after being hidden, but the launch task runs from here once;
    // later runs come from generationChanged. The flag is set first, so a generation change during
    // the run is not taken for one before the first appearance.
    if (!shown_) {
        shown_ = true;
        runLaunchTask();
    }
    // The appearance ends by applying a pending request, after the launch task has taken the data's page
    // count.
    applyPendingDestination();
}

// Opens a link on behalf of this window and returns the error, if there was one, instead of
// throwing.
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
    // An identifier that does not name a surah is dropped before the launcher hears of it.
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
    // Tested before consume, because consuming takes the request out of the launcher. Without data
    // it stays pending and is tried again when the launch task has loaded the contents.
    if (!data_.source()) {
        return;
    }
    const std::optional<ReadingDestination> destination = app_.launcher().consume(this);
    if (!destination) {
        return;
    }
    // Happens only once a request was really taken, so a call with nothing pending leaves the open
    // panels alone.
    closePanelsForOutsideRequest();
    // A request for an ayah reveals it on its page; any other, including one of the ayah kind that
    // carries no ayah, just goes to the page.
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
