/*
 * Holds what is read in one window for one data generation: a reader of the current kind, the
 * memorization bar and the player bar. makeReader replaces the reader when the mode changes while
 * the bars live on, and refreshBookmarks then gives the new reader its menu actions. layOut works
 * from the foot upwards, each bar taking its height before the reader gets the rest. Nothing here
 * reacts to a resize of the widget, so the owner has to call layOut after setting the geometry.
 */
#include "ReaderContent.h"

#include "TarviloApp.h"
#include "data/download/BackgroundWork.h"
#include "library/BookmarkFolderDisplay.h"
#include "localization/MushafJuzLabel.h"
#include "localization/MushafSurahLabel.h"
#include "mushafdata/MushafDataModel.h"
#include "navigation/TableOfContentsModel.h"
#include "pagereader/MemorizationBar.h"
#include "pagereader/MushafReaderView.h"
#include "platform/QtClipboard.h"
#include "playback/RecitationPlayerBar.h"
#include "playback/RecitationPlayerBarView.h"
#include "playback/WindowPlayback.h"
#include "reader/ReadingSettings.h"
#include "reader/focus/FocusMode.h"
#include "reader/library/BookmarkLibrary.h"
#include "reader/memorization/MemorizationMode.h"
#include "reader/navigation/ReaderPosition.h"
#include "share/PosterPresenter.h"
#include "surahinfo/SurahInfoPresenter.h"
#include "versereader/AyahReaderView.h"

#include <QGuiApplication>

namespace tarvilo {

namespace {

/// Room above and below the memorization bar.
constexpr int kBarSpaceAbove = 4;
// Applies only while the player bar is hidden; with the player shown the memorization bar sits
// directly on it.
constexpr int kBarSpaceBelow = 12;

} // namespace

ReaderContent::ReaderContent(const Window& window, QWidget* parent) : QWidget(parent), window_(window) {
    TarviloApp& app = window_.app;
    // Comes before the bars, which therefore stack above the reader as later siblings. bar_ is
    // still null during this call, hence the test at the end of makeReader.
    makeReader();
    bar_ = new MemorizationBar(window_.memorization, window_.playback.memorizationPlayback(), this);
    // Bars and panels show interface text: they take the interface direction back.
    bar_->setLayoutDirection(QGuiApplication::layoutDirection());
    playerBar_ = new RecitationPlayerBar(app.audioDownloads(), &app.motion(), *this);
    playerBar_->view()->setLayoutDirection(QGuiApplication::layoutDirection());
    // Dereferences the source without a test, which is why this widget may be made only while the
    // data has one.
    playerBar_->setStore(app.data().source()->store);
    playerBar_->setPlayback(window_.playback.controller());
    playerBar_->setOpenDownloads([&app] { app.openSettings(SettingsTab::downloads); });
    // The player bar can change its height by itself, and the reader and the memorization bar have
    // to follow.
    connect(playerBar_, &RecitationPlayerBar::layoutChanged, this, &ReaderContent::layOut);
}

// At most one of the two pointers is set, because makeReader deletes both readers before it makes
// one.
QWidget* ReaderContent::activeReader() const {
    if (ayahReader_) {
        return ayahReader_;
    }
    return reader_;
}

void ReaderContent::makeReader() {
    // The verse reader in verse reading mode, the page reader otherwise; either keeps the window's position.
    delete reader_.data();
    // The old reader is deleted at once and its QPointer turns null, which lets activeReader find
    // the new one. Plain pointers taken from reader() or ayahReader() before the call are stale
    // after it.
    delete ayahReader_.data();
    TarviloApp& app = window_.app;
    ReadingSettings& settings = app.settings();
    const std::optional<MushafPageSource>& source = app.data().source();
    // Verse mode without a source falls through to the page reader, which accepts an empty
    // optional.
    if (settings.preferences().readingMode == ReadingMode::ayah && source) {
        ayahReader_ = new AyahReaderView(settings, *source, window_.position, window_.focus, app.motion(),
                                         window_.clipboard, this);
        ayahReader_->setBackgroundRunner(BackgroundWork::runner(app.backgroundWork()));
        ayahReader_->setOnSurahInfo(
            [surahInfo = &window_.surahInfo](qint64 surah) { surahInfo->show(surah); });
    } else {
        // The factory may be unset, in which case the page reader gets a null timer.
        const auto& makeCommitTimer = app.environment().makeReadCommitTimer;
        reader_ =
            new MushafReaderView(settings, source, window_.position, window_.focus, window_.memorization,
                                 app.motion(), makeCommitTimer ? makeCommitTimer() : nullptr, this);
        reader_->setHeaderLabels([](qint64 juz) { return MushafJuzLabel::text(juz); },
                                 MushafSurahLabel::prefix());
        reader_->setUiLayoutDirection(QGuiApplication::layoutDirection());
        reader_->onSurahInfo = [surahInfo = &window_.surahInfo](qint64 surah) { surahInfo->show(surah); };
        // The contents may have been loaded before this reader was made, so it gets the current
        // ones now; later changes are passed on by the window's root view.
        reader_->setContents(window_.navigation.contents());
    }
    // The new reader has no menu actions yet. It also needs an explicit show, as a child added to
    // a visible parent stays hidden.
    refreshBookmarks();
    activeReader()->show();
    // The new reader was created after the bar and would otherwise cover it.
    if (bar_) {
        bar_->raise();
    }
}

void ReaderContent::refreshBookmarks() {
    if (!reader_ && !ayahReader_) {
        return;
    }
    TarviloApp& app = window_.app;
    BookmarkLibrary* library = app.library();
    // The ayah menu offers what this window can do with an ayah: its translation card, reciting from it where
    // sound can play, and bookmarking it where there is a library.
    AyahMenuActions actions = AyahMenuActions::none();
    actions.translation = [position = &window_.position](MushafAyahKey) {
        position->toggleTranslationCard();
    };
    // An action left unset is one the window cannot offer. This is decided at the time of the
    // call, so a later change in what is possible needs another refresh.
    if (window_.playback.canPlay()) {
        actions.play = [playback = &window_.playback](MushafAyahKey ayah) { playback->play(ayah); };
    }
    actions.share = [poster = &window_.poster](MushafAyahKey ayah) { poster->share(ayah); };
    std::function<bool(const MushafAyahKey&)> isBookmarked;
    std::function<std::optional<TarviloBookmarkFolderToken>(const MushafAyahKey&)> bookmarkToken;
    if (app.notes()) {
        actions.tafsir = [position = &window_.position](MushafAyahKey) { position->openTadabbur(); };
    }
    // Without a library both lookups stay empty functions and are passed on that way.
    if (library) {
        actions.bookmark = [library](MushafAyahKey ayah) { library->toggleBookmark(ayah); };
        isBookmarked = [library](const MushafAyahKey& ayah) { return library->isBookmarked(ayah); };
        bookmarkToken = [library](const MushafAyahKey& ayah) { return markerToken(*library, ayah); };
    }
    // The verse reader takes no folder tokens here, and it already received the clipboard in its
    // constructor.
    if (ayahReader_) {
        ayahReader_->setAyahActions(std::move(actions), std::move(isBookmarked));
        return;
    }
    reader_->setAyahMenu(std::move(actions), std::move(isBookmarked), window_.clipboard);
    reader_->setBookmarkToken(std::move(bookmarkToken));
}

void ReaderContent::layOut() {
    const QRect area = rect();
    // Three conditions must hold together: memorization is active, focus mode is off and pages are
    // being read. A switch to verse reading hides the bar even if memorization is still active.
    const bool showsBar = window_.memorization.isActive() && !window_.focus.isActive() &&
                          window_.app.settings().preferences().readingMode == ReadingMode::mushaf;
    bar_->setVisible(showsBar);
    // The player bar at the foot, then the memorization bar right on top of it.
    int readerHeight = playerBar_->place(area.width(), area.height());
    // With 700 left by the player bar and a bar 40 high, a shown player gives the reader 700 - 44
    // = 656 and puts the bar at 660 to 700, touching the player. With the player hidden the reader
    // gets 644 and the bar stands at 648 to 688, leaving 12 below.
    if (showsBar) {
        const QSize barSize = bar_->sizeHint();
        readerHeight -= barSize.height() + kBarSpaceAbove + (playerBar_->isShown() ? 0 : kBarSpaceBelow);
        bar_->setGeometry((area.width() - barSize.width()) / 2, readerHeight + kBarSpaceAbove,
                          barSize.width(), barSize.height());
    }
    // In a very low window the bars can need more than there is; the reader then gets height 0
    // instead of a negative one.
    activeReader()->setGeometry(0, 0, area.width(), std::max(0, readerHeight));
}

void ReaderContent::setNavigationPanelOpen(bool open) {
    if (reader_) {
        reader_->setNavigationPanelOpen(open);
    } else if (ayahReader_) {
        ayahReader_->setNavigationPanelOpen(open);
    }
}

// The player bar would otherwise stay bound to the controller that was replaced.
void ReaderContent::playbackChanged() {
    bar_->refresh();
    playerBar_->setPlayback(window_.playback.controller());
}

void ReaderContent::repeatModeChanged() {
    bar_->refresh();
}

} // namespace tarvilo
