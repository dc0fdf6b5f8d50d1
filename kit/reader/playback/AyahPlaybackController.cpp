/*
 * Drives the recitation player and makes the reader follow it. Positions from the player pass
 * through handlePosition, which counts repeats, to forward, which gives the reader the ayah, page
 * and word and may turn the page; handleState deals with the end of a surah. The current ayah,
 * loop count and last page describe one run and are cleared together by resetRun. Moves to an ayah
 * must go through begin or seekIgnoringFailure, whose Seeking guard keeps them from being counted
 * as recitation. A failed start becomes a notice, which keeps the controller presented while the
 * player is idle.
 */
#include "reader/playback/AyahPlaybackController.h"

#include "audio/RecitationPlayerError.h"
#include "data/mushaf/MushafStore.h"
#include "reader/navigation/ReaderPosition.h"

#include <algorithm>

namespace tarvilo {

namespace {

AyahLocation location(const MushafAyahKey& key) {
    return AyahLocation{key.surah, key.ayah};
}

} // namespace

/// Marks the controller's own moves of the player, so that the positions they cause count as jumps.
class AyahPlaybackController::Seeking {
public:
    explicit Seeking(AyahPlaybackController& controller)
        : controller_(controller), before_(controller.isSeeking_) {
        controller_.isSeeking_ = true;
    }
    // Restores the earlier value instead of false, so that a guard nested inside another does not
    // end the outer one early.
    ~Seeking() { controller_.isSeeking_ = before_; }
    Seeking(const Seeking&) = delete;
    Seeking& operator=(const Seeking&) = delete;

private:
    AyahPlaybackController& controller_;
    bool before_;
};

AyahPlaybackController::AyahPlaybackController(RecitationPlayer* player, ReaderPosition* reader,
                                               std::shared_ptr<MushafStore> store, QObject* parent)
    : QObject(parent), player_(player), reader_(reader), store_(std::move(store)) {
    player_->setParent(this);
    // The callbacks hold a guarded pointer, which turns null when the controller is destroyed, so
    // a late call does nothing.
    const QPointer<AyahPlaybackController> self(this);
    player_->onPositionChange = [self](const std::optional<RecitationPosition>& position) {
        if (self) {
            self->handlePosition(position);
        }
    };
    player_->onStateChange = [self](RecitationPlayer::State state) {
        if (self) {
            self->handleState(state);
        }
    };
    connect(player_, &RecitationPlayer::stateChanged, this, [this] {
        Q_EMIT stateChanged();
        // Leaving or entering idle can change isPresented, so it is worked out again after each
        // state change.
        updatePresented();
    });
    connect(player_, &RecitationPlayer::reciterChanged, this, &AyahPlaybackController::reciterChanged);
    connect(player_, &RecitationPlayer::rateChanged, this, &AyahPlaybackController::speedChanged);
    if (reader_) {
        connect(reader_, &ReaderPosition::playingAyahChanged, this,
                &AyahPlaybackController::playingAyahChanged);
        connect(reader_, &ReaderPosition::playingPageChanged, this,
                &AyahPlaybackController::playingPageChanged);
        // Moving the visible pages raises playingPageChanged as well, even though the playing page
        // may be the same; listeners must expect repeats.
        connect(reader_, &ReaderPosition::visiblePagesChanged, this,
                &AyahPlaybackController::playingPageChanged);
    }
    // Sets the starting value without a signal; later changes are compared with it in
    // updatePresented.
    presented_ = isPresented();
}

AyahPlaybackController::~AyahPlaybackController() {
    // The player goes with the controller; it must not call back into a half-destroyed controller.
    player_->onPositionChange = nullptr;
    player_->onStateChange = nullptr;
    disconnect(player_, nullptr, this, nullptr);
}

void AyahPlaybackController::setPreferredReciterID(const std::optional<QString>& id) {
    if (id == preferredReciterID_) {
        return;
    }
    // While the player has a reciter of its own, that one wins in reciter(), so a new preference
    // changes nothing there and reciterChanged is not emitted.
    const Reciter before = reciter();
    preferredReciterID_ = id;
    Q_EMIT preferredReciterIDChanged();
    if (reciter() != before) {
        Q_EMIT reciterChanged();
    }
}

bool AyahPlaybackController::isPresented() const {
    return player_->state() != RecitationPlayer::State::idle || notice_.has_value();
}

bool AyahPlaybackController::isPlaying() const {
    return player_->state() == RecitationPlayer::State::playing;
}

Reciter AyahPlaybackController::reciter() const {
    // The player's reciter comes first, then the preferred one if its ID is known, then the
    // default.
    if (player_->reciter()) {
        return *player_->reciter();
    }
    if (const std::optional<Reciter> preferred = Reciter::reciter(preferredReciterID_.value_or(QString()))) {
        return *preferred;
    }
    return Reciter::defaultReciter();
}

double AyahPlaybackController::speed() const {
    return player_->rate();
}

std::optional<MushafAyahKey> AyahPlaybackController::playingAyah() const {
    return reader_ ? reader_->playingAyah() : std::nullopt;
}

std::optional<qint64> AyahPlaybackController::playingPage() const {
    return reader_ ? reader_->playingPage() : std::nullopt;
}

bool AyahPlaybackController::isAwayFromPlayback() const {
    return reader_ && reader_->isAwayFromPlayback();
}

std::optional<double> AyahPlaybackController::progress() const {
    const std::optional<MushafAyahKey> ayah = playingAyah();
    if (!ayah) {
        return std::nullopt;
    }
    const std::optional<qint64> count = ayahCount(ayah->surah);
    // A count of zero would mean dividing by zero. Ayah 3 of 7 gives about 0.43, and the last ayah
    // gives 1.
    if (!count || *count <= 0) {
        return std::nullopt;
    }
    return static_cast<double>(ayah->ayah) / static_cast<double>(*count);
}

void AyahPlaybackController::play(const MushafAyahKey& ayah) {
    setNotice(std::nullopt);
    if (reader_) {
        reader_->dismissSelection();
    }
    loops_ = 0;
    // Without a last page, forward takes the first position of the new run as one to follow and
    // jumps to its page if it is not visible.
    lastPage_.reset();
    start(ayah);
}

void AyahPlaybackController::playVisiblePage() {
    if (!reader_) {
        return;
    }
    if (const std::optional<MushafAyahKey> ayah = firstAyah(reader_->visiblePages().lower)) {
        play(*ayah);
    }
}

std::optional<MushafAyahKey> AyahPlaybackController::firstAyah(qint64 page) const {
    if (!store_) {
        return std::nullopt;
    }
    std::optional<MushafPage> content;
    try {
        content = store_->page(page);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!content) {
        return std::nullopt;
    }
    std::optional<MushafAyahKey> first;
    for (const MushafLine& line : content->lines) {
        for (const MushafWord& word : line.words) {
            // A word at position 1 begins an ayah, so the first ayah that starts on the page is
            // preferred to one carried over from the page before. If no ayah starts here, the
            // first word's ayah is returned.
            if (word.position == 1) {
                return MushafAyahKey(word);
            }
            if (!first) {
                first = MushafAyahKey(word);
            }
        }
    }
    return first;
}

void AyahPlaybackController::toggle() {
    switch (player_->state()) {
    case RecitationPlayer::State::playing:
        player_->pause();
        return;
    case RecitationPlayer::State::paused:
        player_->resume();
        return;
    case RecitationPlayer::State::idle:
    case RecitationPlayer::State::finished:
        // Idle and finished both start a new run, from the selected ayah if there is one, else
        // from the first visible page.
        break;
    }
    if (!reader_) {
        return;
    }
    if (const std::optional<AyahSelection>& selection = reader_->selection()) {
        play(selection->ayah);
    } else if (const std::optional<MushafAyahKey> ayah = firstAyah(reader_->visiblePages().lower)) {
        play(*ayah);
    }
}

void AyahPlaybackController::pause() {
    player_->pause();
}

void AyahPlaybackController::resume() {
    player_->resume();
}

void AyahPlaybackController::stop() {
    setNotice(std::nullopt);
    player_->stop();
    // An idle state reported during the stop already resets the run through handleState; doing it
    // again here covers a player that was idle before and reported no change.
    resetRun();
}

void AyahPlaybackController::dismissNotice() {
    setNotice(std::nullopt);
}

void AyahPlaybackController::nextAyah() {
    if (!currentAyah_) {
        return;
    }
    loops_ = 0;
    const MushafAyahKey current = *currentAyah_;
    const std::optional<qint64> count = ayahCount(current.surah);
    // When the count is unknown, the seek below is tried anyway, and a player error for an ayah
    // that does not exist leaves the position alone.
    if (count && current.ayah >= *count) {
        advanceSurah(current.surah);
        return;
    }
    seekIgnoringFailure(MushafAyahKey(current.surah, current.ayah + 1));
}

void AyahPlaybackController::previousAyah() {
    if (!currentAyah_) {
        return;
    }
    loops_ = 0;
    const MushafAyahKey current = *currentAyah_;
    // On ayah 1 this seeks to its beginning; it does not go back to the surah before.
    seekIgnoringFailure(MushafAyahKey(current.surah, std::max<qint64>(1, current.ayah - 1)));
}

void AyahPlaybackController::cycleRepeat() {
    repeatMode_ = next(repeatMode_);
    loops_ = 0;
    Q_EMIT repeatModeChanged();
}

void AyahPlaybackController::cycleSpeed() {
    const double rate = player_->rate();
    // Rates are compared exactly. One that is not in the list counts as 1.0, so the step goes to
    // the speed after 1.0, and the last speed wraps round to the first.
    auto found = std::find(speeds.begin(), speeds.end(), rate);
    if (found == speeds.end()) {
        found = std::find(speeds.begin(), speeds.end(), 1.0);
    }
    const std::size_t index = found == speeds.end() ? 0 : static_cast<std::size_t>(found - speeds.begin());
    player_->setRate(speeds[(index + 1) % speeds.size()]);
}

void AyahPlaybackController::setSpeed(double speed) {
    player_->setRate(speed);
}

void AyahPlaybackController::choose(const Reciter& reciter) {
    if (currentAyah_ && player_->state() != RecitationPlayer::State::idle) {
        const bool wasPaused = player_->state() == RecitationPlayer::State::paused;
        // With a run in progress, finished included, the new reciter takes over at the current
        // ayah. The preference is stored after this succeeds, so a reciter that cannot play is not
        // remembered.
        if (const std::optional<PlaybackNotice> failure = begin(reciter, *currentAyah_)) {
            setNotice(failure);
            return;
        }
        setNotice(std::nullopt);
        setPreferredReciterID(reciter.id);
        if (onReciterChoice) {
            onReciterChoice(reciter);
        }
        // Beginning with another reciter starts playback, so a paused run has to be paused again.
        if (wasPaused) {
            player_->pause();
        }
        return;
    }
    setPreferredReciterID(reciter.id);
    if (onReciterChoice) {
        onReciterChoice(reciter);
    }
}

void AyahPlaybackController::returnToPlayback() {
    if (reader_) {
        reader_->returnToPlayback();
    }
}

void AyahPlaybackController::start(const MushafAyahKey& ayah) {
    std::vector<Reciter> candidates;
    // A known preferred reciter is the sole candidate: if it fails, the user gets a notice and not
    // another voice. Without one, the default is tried first and then the others.
    if (const std::optional<Reciter> preferred = Reciter::reciter(preferredReciterID_.value_or(QString()))) {
        candidates.push_back(*preferred);
    } else {
        candidates.push_back(Reciter::defaultReciter());
        for (const Reciter& other : Reciter::all()) {
            if (other != Reciter::defaultReciter()) {
                candidates.push_back(other);
            }
        }
    }
    std::optional<PlaybackNotice> firstFailure;
    for (const Reciter& candidate : candidates) {
        const std::optional<PlaybackNotice> failure = begin(candidate, ayah);
        if (!failure) {
            return;
        }
        // The notice shown is that of the candidate tried first, not of the last one in the list.
        if (!firstFailure) {
            firstFailure = failure;
        }
    }
    setNotice(firstFailure);
}

std::optional<PlaybackNotice> AyahPlaybackController::begin(const Reciter& reciter,
                                                            const MushafAyahKey& ayah) {
    // The guard has to cover the whole call, because positions reported while play runs are jumps
    // and must not count as a finished ayah.
    const Seeking seeking(*this);
    try {
        player_->play(reciter, location(ayah));
        return std::nullopt;
    } catch (const RecitationPlayerError& error) {
        if (error.kind == RecitationPlayerError::Kind::noTiming) {
            return PlaybackNotice::noTiming();
        }
        return PlaybackNotice::notDownloaded(ayah.surah);
    } catch (const std::exception&) {
        return PlaybackNotice::notDownloaded(ayah.surah);
    }
}

void AyahPlaybackController::handlePosition(const std::optional<RecitationPosition>& position) {
    if (!position) {
        // Clears the reader's playback but keeps the current ayah and the loop count, so the run
        // can go on when positions return. Gaps caused by the controller's own moves are ignored.
        if (!isSeeking_ && player_->state() != RecitationPlayer::State::idle && reader_) {
            reader_->stopPlayback();
        }
        return;
    }
    const MushafAyahKey ayah(position->location.surah, position->location.ayah);
    if (ayah != currentAyah_) {
        // A step of exactly one ayah within the surah, not caused by the controller, is read as
        // the current ayah having ended; other changes are jumps and start a new count.
        if (currentAyah_ && !isSeeking_ && ayah.surah == currentAyah_->surah &&
            ayah.ayah == currentAyah_->ayah + 1) {
            // The current ayah has just been recited to its end.
            ++loops_;
            const std::optional<int> times = count(repeatMode_);
            // No count means repeating without end. With a count of 3, the first two endings (1
            // and 2) seek back, and the third lets the next ayah through.
            if (!times || loops_ < *times) {
                seekIgnoringFailure(*currentAyah_);
                // Returning before forward keeps the reader from showing the next ayah for a
                // moment. The seek lands on the unchanged current ayah, so the loop count survives
                // it.
                return;
            }
        }
        loops_ = 0;
        currentAyah_ = ayah;
    }
    forward(ayah, position->wordId);
}

void AyahPlaybackController::handleState(RecitationPlayer::State state) {
    switch (state) {
    case RecitationPlayer::State::playing:
    case RecitationPlayer::State::paused:
        return;
    case RecitationPlayer::State::idle:
        resetRun();
        return;
    case RecitationPlayer::State::finished:
        break;
    }
    if (!currentAyah_) {
        return;
    }
    // The last ayah of a surah has no following position to reveal its end, so that repeat is
    // counted here. In mode three, endings 1 and 2 seek back and ending 3 moves on; a mode other
    // than once and three repeats without end.
    ++loops_;
    if (repeatMode_ == AyahRepeatMode::once || (repeatMode_ == AyahRepeatMode::three && loops_ > 2)) {
        loops_ = 0;
        advanceSurah(currentAyah_->surah);
        return;
    }
    seekIgnoringFailure(*currentAyah_);
}

void AyahPlaybackController::advanceSurah(qint64 finished) {
    const qint64 nextSurah = finished + 1;
    if (nextSurah > surahCount) {
        stop();
        return;
    }
    // The running reciter is carried into the next surah, and no other is tried if it fails.
    const Reciter reciter = player_->reciter().value_or(this->reciter());
    const std::optional<PlaybackNotice> failure = begin(reciter, MushafAyahKey(nextSurah, 1));
    if (!failure) {
        return;
    }
    player_->stop();
    resetRun();
    // Set after the reset, which leaves notices alone, so the reason stays visible once the player
    // is idle.
    setNotice(failure->kind == PlaybackNotice::Kind::noTiming
                  ? PlaybackNotice::noTiming()
                  : PlaybackNotice::nextSurahNotDownloaded(nextSurah));
}

void AyahPlaybackController::forward(const MushafAyahKey& ayah, std::optional<qint64> wordId) {
    if (!reader_) {
        return;
    }
    // Positions can arrive for every word, so the word pages are read once per ayah. A failed read
    // is kept as an empty map and not tried again until the ayah changes.
    if (!pageCache_ || pageCache_->ayah != ayah) {
        std::map<qint64, qint64> pages;
        if (store_) {
            try {
                pages = store_->wordPages(ayah.surah, ayah.ayah);
            } catch (const std::exception&) {
                pages.clear();
            }
        }
        pageCache_ = PageCache{ayah, std::move(pages)};
    }
    std::optional<qint64> page;
    if (wordId) {
        if (const auto found = pageCache_->pages.find(*wordId); found != pageCache_->pages.end()) {
            page = found->second;
        }
    }
    // For an unknown word the page of the ayah is used, and failing that the page the reader is
    // on, which causes no jump away from it.
    if (!page && store_) {
        try {
            page = store_->pageNumber(ayah.surah, ayah.ayah);
        } catch (const std::exception&) {
            page.reset();
        }
    }
    const qint64 shown = page.value_or(reader_->page());
    reader_->startPlayback(ayah, shown, wordId);
    // The reader is tested again because startPlayback can emit signals whose handlers run before
    // it returns.
    if (!reader_ || lastPage_ == shown) {
        return;
    }
    const std::optional<qint64> old = lastPage_;
    // Recorded even if the reader does not move. Going from page 10 to 11 with just 10 visible
    // jumps to 11; with page 50 visible the reader stays, and following resumes at the next page
    // change after the user is back on the recited page.
    lastPage_ = shown;
    const PageRange visible = reader_->visiblePages();
    if (old && !visible.contains(*old)) {
        // The reader has been moved away from the recitation: leave it where it is.
        return;
    }
    if (!visible.contains(shown)) {
        reader_->jump(shown);
    }
}

void AyahPlaybackController::resetRun() {
    currentAyah_.reset();
    loops_ = 0;
    lastPage_.reset();
    pageCache_.reset();
    if (reader_) {
        reader_->stopPlayback();
    }
}

void AyahPlaybackController::seekIgnoringFailure(const MushafAyahKey& ayah) {
    const Seeking seeking(*this);
    try {
        player_->seek(location(ayah));
    } catch (const RecitationPlayerError&) {
        // Nothing moves.
    }
}

std::optional<qint64> AyahPlaybackController::ayahCount(qint64 surah) const {
    if (const auto found = ayahCounts_.find(surah); found != ayahCounts_.end()) {
        return found->second;
    }
    if (!store_) {
        return std::nullopt;
    }
    try {
        if (const std::optional<MushafSurah> record = store_->surah(surah)) {
            // Counts that were found are cached; a missing surah or a failed read is not, so it is
            // asked for again next time.
            ayahCounts_[surah] = record->versesCount;
            return record->versesCount;
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return std::nullopt;
}

void AyahPlaybackController::setNotice(const std::optional<PlaybackNotice>& notice) {
    // An equal notice emits nothing, so callers can clear or set it without checking first.
    if (notice == notice_) {
        return;
    }
    notice_ = notice;
    Q_EMIT noticeChanged();
    updatePresented();
}

void AyahPlaybackController::updatePresented() {
    const bool presented = isPresented();
    if (presented != presented_) {
        presented_ = presented;
        Q_EMIT isPresentedChanged();
    }
}

} // namespace tarvilo
