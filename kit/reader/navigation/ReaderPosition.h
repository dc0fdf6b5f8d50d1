#pragma once

#include "data/translation/IndonesianTranslation.h"
#include "reader/ayahmenu/TranslationOverride.h"
#include "reader/mushaf/MushafHighlight.h"
#include "reader/navigation/AyahSelection.h"
#include "reader/navigation/LastReadStore.h"
#include "reader/navigation/MushafPageNavigator.h"
#include "reader/navigation/PageRange.h"
#include "reader/navigation/RevealRequest.h"

#include <QObject>
#include <functional>
#include <optional>

namespace tarvilo {

class MushafStore;

/// The reading state of one window: the page shown and the pages visible, the last-read record, the selected
/// ayah with its translation card and study (tadabbur) panel, the translation chosen for the card, the ayah
/// and word being recited, and the latest request to scroll an ayah into view. Every change goes through
/// the operations below; each one signals every property it changed once, after it is done, and nothing
/// for a property that ends as it began. The last-read record is saved through the attached store whenever
/// it changes. Lives on the main thread.
///
/// Page numbers entering the position are clamped into 1...pageCount; counts below 1 count as 1. The
/// selection layers stack: selection, translation card above it, study panel on top; the card and the panel
/// only ever show the selected ayah.
class ReaderPosition : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 defaultPage = 1;

    /// Starts at `page` (clamped); a page beyond the count is kept pending until the real count arrives.
    ReaderPosition(qint64 page, qint64 pageCount, std::optional<LastReadPosition> lastRead = std::nullopt,
                   std::optional<LastReadStore> lastReadStore = std::nullopt, QObject* parent = nullptr);
    /// Starts at the stored last-read page (page 1 when nothing is stored), saving into the same store.
    ReaderPosition(const LastReadStore& restoringFrom, qint64 pageCount, QObject* parent = nullptr);

    const MushafPageNavigator& navigator() const { return state_.navigator; }
    qint64 page() const { return state_.navigator.page; }
    qint64 pageCount() const { return state_.navigator.pageCount; }
    PageRange visiblePages() const { return state_.visiblePages; }
    const std::optional<LastReadPosition>& lastRead() const { return state_.lastRead; }
    const std::optional<AyahSelection>& selection() const { return state_.selection; }
    std::optional<MushafAyahKey> translationCardAyah() const { return state_.translationCardAyah; }
    const std::optional<TranslationOverride>& translationOverride() const {
        return state_.translationOverride;
    }
    std::optional<MushafAyahKey> tadabburAyah() const { return state_.tadabburAyah; }
    /// How many times the study panel has been opened in this window.
    qint64 tadabburOpenCount() const { return state_.tadabburOpenCount; }
    std::optional<MushafAyahKey> playingAyah() const { return state_.playingAyah; }
    std::optional<qint64> currentWordId() const { return state_.currentWordId; }
    /// The page of the recited ayah as the recitation gave it (not clamped).
    std::optional<qint64> playingPage() const { return state_.playingPage; }
    const std::optional<RevealRequest>& revealRequest() const { return state_.revealRequest; }

    /// The current word, the selected ayah and the playing ayah.
    MushafHighlight highlight() const;
    bool isTranslationCardOpen() const { return state_.translationCardAyah.has_value(); }
    bool isTadabburOpen() const { return state_.tadabburAyah.has_value(); }
    /// Something is playing on a page outside the visible ones.
    bool isAwayFromPlayback() const;

    /// Told, on the main thread, which pages were read when the current page is committed as read.
    std::function<void(PageRange)> onPagesRead;

    /// Adopts the edition's page count; a pending restored page is honoured when the reader has not moved.
    void setPageCount(qint64 pageCount);
    void setVisiblePages(PageRange pages);
    /// Turns one page (or spread); clears the selection layers when it turns. False when there is no page
    /// that way.
    bool turn(PageTurnDirection direction, bool doublePage);
    /// Moves to the page and clears the selection layers, also when the page does not change.
    void jump(qint64 page);
    /// Moves to the page and shows it alone, leaving the selection layers and the last-read record alone.
    void follow(qint64 page);
    /// Moves into another edition at `page`: the selection layers close, playback stops and the last-read
    /// record moves to the page, keeping its ayah (the same in every edition).
    void switchEdition(qint64 page, qint64 pageCount);
    /// Selects an ayah and records it as last read. The study panel, when open, moves to it; the card
    /// opens on it when asked, else a card on another ayah closes.
    void select(const MushafAyahKey& ayah, qint64 page, bool opensTranslation);
    /// Jumps to an ayah from outside (keeping the study panel open on it) and asks the ayah list to scroll
    /// to it.
    void reveal(const MushafAyahKey& ayah, qint64 page);
    void dismissSelection();
    /// Closes the study panel, else the card, else the selection; false when nothing was open.
    bool dismissTopmost();
    void toggleTranslationCard();
    void openTadabbur();
    void closeTadabbur();

    /// The override's choice while its base is still the preferred translation, else the preferred one.
    IndonesianTranslation displayedTranslation(IndonesianTranslation preferred) const;
    /// Choosing the preferred translation itself clears the override.
    void chooseTranslation(IndonesianTranslation chosen, IndonesianTranslation preferred);
    void resetTranslationOverride();

    /// The recitation reached an ayah or a word; a new ayah is recorded as last read.
    void startPlayback(const MushafAyahKey& ayah, qint64 page, std::optional<qint64> wordId);
    void stopPlayback();
    /// Jumps to the recited page when it is not visible.
    void returnToPlayback();

    void record(const MushafAyahKey& ayah, qint64 page, LastReadSource source);
    /// Records the ayah on its page in `store`; false (and nothing changes) when the store fails or knows no
    /// page for it.
    bool record(const MushafAyahKey& ayah, LastReadSource source, MushafStore& store);
    /// Records the current page as last read, keeping the record's ayah and source; when `countsAsRead`, then
    /// tells onPagesRead the visible pages.
    void commitCurrentPage(bool countsAsRead);

Q_SIGNALS:
    /// The page or the page count changed.
    void navigatorChanged();
    void visiblePagesChanged();
    void lastReadChanged();
    void selectionChanged();
    void translationCardAyahChanged();
    void translationOverrideChanged();
    void tadabburAyahChanged();
    void tadabburOpenCountChanged();
    void playingAyahChanged();
    void currentWordIdChanged();
    void playingPageChanged();
    void revealRequestChanged();

private:
    struct State {
        MushafPageNavigator navigator;
        PageRange visiblePages;
        std::optional<LastReadPosition> lastRead;
        std::optional<AyahSelection> selection;
        std::optional<MushafAyahKey> translationCardAyah;
        std::optional<TranslationOverride> translationOverride;
        std::optional<MushafAyahKey> tadabburAyah;
        qint64 tadabburOpenCount = 0;
        std::optional<MushafAyahKey> playingAyah;
        std::optional<qint64> currentWordId;
        std::optional<qint64> playingPage;
        std::optional<RevealRequest> revealRequest;
    };
    class Change;

    ReaderPosition(const LastReadStore& store, std::optional<LastReadPosition> loaded, qint64 pageCount,
                   QObject* parent);

    qint64 clamped(qint64 page) const;
    void moveTo(qint64 page);
    void clearSelectionLayers();
    void update(const LastReadPosition& record);
    void notify(const State& before);

    State state_;
    std::optional<LastReadStore> lastReadStore_;
    /// A requested page that did not fit the page count known at creation.
    std::optional<qint64> restoredPage_;
    int changeDepth_ = 0;
};

} // namespace tarvilo
