/*
 * Holds the reading state in one struct and changes it through operations that open a Change
 * before they write. Change keeps a copy of the state from before and counts nesting; when the
 * outermost one ends, notify compares that copy with the state and emits the signals. Operations
 * can therefore call one another, as reveal calls jump and select, and still signal once. After
 * construction the last-read record is written through update, which saves at once, before the
 * signals go out.
 */
#include "reader/navigation/ReaderPosition.h"

#include "data/mushaf/MushafStore.h"

#include <algorithm>

namespace tarvilo {

/// Groups the writes of one operation: the outermost one signals, when it ends, every property that differs
/// from before the operation.
class ReaderPosition::Change {
public:
    // Nested changes take a copy too, but the one taken by the outermost Change is what notify
    // compares.
    explicit Change(ReaderPosition& position) : position_(position), before_(position.state_) {
        ++position_.changeDepth_;
    }
    ~Change() {
        // The depth is back at 0 before notify runs, so an operation called from a slot counts as
        // an outermost change and sends its own signals. In reveal the depth goes 1, 2 and back
        // for jump, 2 and back for select, then 0.
        if (--position_.changeDepth_ == 0) {
            position_.notify(before_);
        }
    }
    // A copy would lower the depth a second time without having raised it.
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;

private:
    ReaderPosition& position_;
    State before_;
};

// Writes the state directly, without a Change, so construction neither signals nor saves the
// record it was given.
ReaderPosition::ReaderPosition(qint64 page, qint64 pageCount, std::optional<LastReadPosition> lastRead,
                               std::optional<LastReadStore> lastReadStore, QObject* parent)
    : QObject(parent), lastReadStore_(std::move(lastReadStore)) {
    state_.navigator = MushafPageNavigator(page, pageCount);
    state_.visiblePages = PageRange::single(state_.navigator.page);
    state_.lastRead = std::move(lastRead);
    // The navigator holds another page than the one asked for, so the request is kept for
    // setPageCount. Asking for page 300 with a count of 1 shows page 1 and keeps 300.
    if (state_.navigator.page != page) {
        restoredPage_ = page;
    }
}

ReaderPosition::ReaderPosition(const LastReadStore& restoringFrom, qint64 pageCount, QObject* parent)
    : ReaderPosition(restoringFrom, restoringFrom.load(), pageCount, parent) {}

// Takes the loaded record as a parameter so that one read of the store supplies both the start
// page and the last-read record.
ReaderPosition::ReaderPosition(const LastReadStore& store, std::optional<LastReadPosition> loaded,
                               qint64 pageCount, QObject* parent)
    : ReaderPosition(loaded ? loaded->page : defaultPage, pageCount, loaded, store, parent) {}

MushafHighlight ReaderPosition::highlight() const {
    return MushafHighlight{state_.currentWordId,
                           state_.selection ? std::optional<MushafAyahKey>(state_.selection->ayah)
                                            : std::nullopt,
                           state_.playingAyah};
}

// False when nothing plays, so a true answer also tells returnToPlayback that the playing page has
// a value.
bool ReaderPosition::isAwayFromPlayback() const {
    return state_.playingPage && !state_.visiblePages.contains(*state_.playingPage);
}

// The count is raised to at least 1 so the range is never empty: with a count of 600, page 700
// gives 600 and page -3 gives 1; with a count of 0 the result is 1.
qint64 ReaderPosition::clamped(qint64 page) const {
    return std::min(std::max<qint64>(state_.navigator.pageCount, 1), std::max<qint64>(page, 1));
}

// Leaves the visible pages alone; follow sets them itself, while after jump they stay as they were
// until setVisiblePages is called.
void ReaderPosition::moveTo(qint64 page) {
    state_.navigator.page = clamped(page);
}

void ReaderPosition::clearSelectionLayers() {
    state_.selection.reset();
    state_.translationCardAyah.reset();
    state_.tadabburAyah.reset();
}

void ReaderPosition::update(const LastReadPosition& record) {
    // An equal record is not saved again, which spares the store repeated writes when the same
    // page is committed twice.
    if (state_.lastRead == record) {
        return;
    }
    state_.lastRead = record;
    if (lastReadStore_) {
        lastReadStore_->save(record);
    }
}

void ReaderPosition::setPageCount(qint64 pageCount) {
    const Change change(*this);
    qint64 target = state_.navigator.page;
    if (restoredPage_) {
        // Works out where the pending page was clamped to. If the reader is still there, it has
        // not moved and the wanted page becomes the target. With 300 asked for and a count of 100
        // the reader starts on 100; a new count of 600 then leads to 300, but a reader who has
        // turned to 99 stays on 99.
        const qint64 restoredAt = std::min(state_.navigator.pageCount, std::max<qint64>(*restoredPage_, 1));
        if (state_.navigator.page == restoredAt) {
            target = *restoredPage_;
        }
        // The pending page is spent by the first call whether it was used or not, so a later count
        // cannot pull the reader back to it.
        restoredPage_.reset();
    }
    const MushafPageNavigator adopted(target, pageCount);
    // Adopting the same page and count again leaves the visible pages untouched, so a visible
    // spread is not cut down to a single page.
    if (adopted != state_.navigator) {
        state_.navigator = adopted;
        state_.visiblePages = PageRange::single(adopted.page);
    }
}

void ReaderPosition::setVisiblePages(PageRange pages) {
    const Change change(*this);
    state_.visiblePages = pages;
}

bool ReaderPosition::turn(PageTurnDirection direction, bool doublePage) {
    const Change change(*this);
    // A refused turn returns before the layers are cleared, so the selection stays open when there
    // is no page that way.
    if (!state_.navigator.turn(direction, doublePage)) {
        return false;
    }
    clearSelectionLayers();
    return true;
}

void ReaderPosition::jump(qint64 page) {
    const Change change(*this);
    moveTo(page);
    clearSelectionLayers();
}

void ReaderPosition::follow(qint64 page) {
    const Change change(*this);
    moveTo(page);
    state_.visiblePages = PageRange::single(state_.navigator.page);
}

void ReaderPosition::switchEdition(qint64 page, qint64 pageCount) {
    const Change change(*this);
    // A page still pending from the edition being left must not be applied by a later
    // setPageCount.
    restoredPage_.reset();
    state_.navigator = MushafPageNavigator(page, pageCount);
    state_.visiblePages = PageRange::single(state_.navigator.page);
    clearSelectionLayers();
    stopPlayback();
    // The ayah is copied out before update replaces the record. The source is read just when there
    // is an ayah, which also proves that a record exists; without an ayah both stay empty.
    const std::optional<MushafAyahKey> ayah = state_.lastRead ? state_.lastRead->ayah : std::nullopt;
    update(LastReadPosition(state_.navigator.page, ayah, ayah ? state_.lastRead->source : std::nullopt));
}

void ReaderPosition::select(const MushafAyahKey& ayah, qint64 page, bool opensTranslation) {
    const Change change(*this);
    const qint64 selectedPage = clamped(page);
    update(LastReadPosition(selectedPage, ayah, LastReadSource::wordTap));
    state_.selection = AyahSelection{ayah, selectedPage};
    // An open panel follows the new selection, but a closed one is not opened here.
    if (state_.tadabburAyah) {
        state_.tadabburAyah = ayah;
    }
    if (opensTranslation) {
        state_.translationCardAyah = ayah;
    } else if (state_.translationCardAyah && *state_.translationCardAyah != ayah) {
        // A card already on this ayah stays open, so tapping the same ayah again without asking
        // for the translation does not close it.
        state_.translationCardAyah.reset();
    }
}

void ReaderPosition::reveal(const MushafAyahKey& ayah, qint64 page) {
    const Change change(*this);
    // Must be read before jump, which clears the panel together with the other layers.
    const bool wasTadabburOpen = state_.tadabburAyah.has_value();
    jump(page);
    if (wasTadabburOpen) {
        // Set directly and not through openTadabbur, because the panel was already open and the
        // open count should not rise.
        state_.tadabburAyah = ayah;
    }
    select(ayah, page, false);
    // The fresh token makes the request differ from the previous one, so revealRequestChanged goes
    // out even when the same ayah is revealed twice.
    state_.revealRequest = RevealRequest(ayah);
}

void ReaderPosition::dismissSelection() {
    const Change change(*this);
    clearSelectionLayers();
}

bool ReaderPosition::dismissTopmost() {
    const Change change(*this);
    // Goes from the top layer down and closes one per call: with all three open, three calls
    // return true and the fourth returns false.
    if (state_.tadabburAyah) {
        state_.tadabburAyah.reset();
    } else if (state_.translationCardAyah) {
        state_.translationCardAyah.reset();
    } else if (state_.selection) {
        state_.selection.reset();
    } else {
        return false;
    }
    return true;
}

void ReaderPosition::toggleTranslationCard() {
    const Change change(*this);
    if (!state_.selection) {
        return;
    }
    if (state_.translationCardAyah == state_.selection->ayah) {
        state_.translationCardAyah.reset();
    } else {
        state_.translationCardAyah = state_.selection->ayah;
    }
}

void ReaderPosition::openTadabbur() {
    const Change change(*this);
    if (!state_.selection) {
        return;
    }
    state_.tadabburAyah = state_.selection->ayah;
    // Counts calls made with a selection, also when the panel is already open on that ayah, so
    // tadabburOpenCountChanged goes out even if the ayah does not change.
    ++state_.tadabburOpenCount;
}

void ReaderPosition::closeTadabbur() {
    const Change change(*this);
    state_.tadabburAyah.reset();
}

IndonesianTranslation ReaderPosition::displayedTranslation(IndonesianTranslation preferred) const {
    return TranslationOverride::requested(preferred, state_.translationOverride);
}

void ReaderPosition::chooseTranslation(IndonesianTranslation chosen, IndonesianTranslation preferred) {
    const Change change(*this);
    state_.translationOverride = TranslationOverride::choosing(chosen, preferred);
}

void ReaderPosition::resetTranslationOverride() {
    const Change change(*this);
    state_.translationOverride.reset();
}

void ReaderPosition::startPlayback(const MushafAyahKey& ayah, qint64 page, std::optional<qint64> wordId) {
    const Change change(*this);
    // Must be compared before playingAyah is overwritten. Further words of the same ayah skip the
    // record, so the store is not written for each word.
    if (state_.playingAyah != ayah) {
        update(LastReadPosition(clamped(page), ayah, LastReadSource::audio));
    }
    state_.playingAyah = ayah;
    state_.currentWordId = wordId;
    state_.playingPage = page;
}

void ReaderPosition::stopPlayback() {
    const Change change(*this);
    state_.playingAyah.reset();
    state_.currentWordId.reset();
    state_.playingPage.reset();
}

void ReaderPosition::returnToPlayback() {
    if (isAwayFromPlayback()) {
        jump(*state_.playingPage);
    }
}

void ReaderPosition::record(const MushafAyahKey& ayah, qint64 page, LastReadSource source) {
    const Change change(*this);
    update(LastReadPosition(clamped(page), ayah, source));
}

bool ReaderPosition::record(const MushafAyahKey& ayah, LastReadSource source, MushafStore& store) {
    std::optional<qint64> page;
    // The page is looked up before anything is written, so a failure of whatever type leaves the
    // state as it was.
    try {
        page = store.pageNumber(ayah.surah, ayah.ayah);
    } catch (...) {
        return false;
    }
    if (!page) {
        return false;
    }
    record(ayah, *page, source);
    return true;
}

// The inner block ends the Change first, so the record is saved and its signals are sent before
// onPagesRead runs. The visible pages are read after that and include changes made by a slot.
void ReaderPosition::commitCurrentPage(bool countsAsRead) {
    {
        const Change change(*this);
        const std::optional<LastReadPosition>& previous = state_.lastRead;
        LastReadPosition committed(state_.navigator.page);
        if (previous) {
            committed.ayah = previous->ayah;
            committed.source = previous->source;
        }
        update(committed);
    }
    if (countsAsRead && onPagesRead) {
        onPagesRead(state_.visiblePages);
    }
}

void ReaderPosition::notify(const State& before) {
    // A copy: an observer may change the position again while these signals go out.
    const State after = state_;
    if (before.navigator != after.navigator) {
        Q_EMIT navigatorChanged();
    }
    if (before.visiblePages != after.visiblePages) {
        Q_EMIT visiblePagesChanged();
    }
    if (before.lastRead != after.lastRead) {
        Q_EMIT lastReadChanged();
    }
    if (before.selection != after.selection) {
        Q_EMIT selectionChanged();
    }
    if (before.translationCardAyah != after.translationCardAyah) {
        Q_EMIT translationCardAyahChanged();
    }
    if (before.translationOverride != after.translationOverride) {
        Q_EMIT translationOverrideChanged();
    }
    if (before.tadabburAyah != after.tadabburAyah) {
        Q_EMIT tadabburAyahChanged();
    }
    if (before.tadabburOpenCount != after.tadabburOpenCount) {
        Q_EMIT tadabburOpenCountChanged();
    }
    if (before.playingAyah != after.playingAyah) {
        Q_EMIT playingAyahChanged();
    }
    if (before.currentWordId != after.currentWordId) {
        Q_EMIT currentWordIdChanged();
    }
    if (before.playingPage != after.playingPage) {
        Q_EMIT playingPageChanged();
    }
    if (before.revealRequest != after.revealRequest) {
        Q_EMIT revealRequestChanged();
    }
}

} // namespace tarvilo
