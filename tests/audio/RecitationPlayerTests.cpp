#include "audio/RecitationPlayer.h"
#include "audio/RecitationPlayerError.h"
#include "platform/AudioPlaybackError.h"
#include "support/FakeAudioPlaybackBackend.h"
#include "support/RecitationTimings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

using namespace tarvilo;
using tarvilo::test::FakeAudioPlaybackFactory;
using tarvilo::test::RecitationTimings;
using State = RecitationPlayer::State;

namespace {

const Reciter& playedReciter = Reciter::qariAMurattal();
// With 4 words to an ayah each word lasts 1000 ms, and in surahs 1 and 2 ayah n starts at (n - 1)
// * 4000. So 1:3 starts at 8000 ms, and its second word at 9000 ms.
constexpr qint64 ayahMs = 4000;
constexpr int wordsPerAyah = 4;

/// A player over fake backends: surahs 1 (7 ayahs) and 2 (286 ayahs) have files and timings, surah 3 has a
/// file without timings, surah 4 a file with an empty timeline, surah 5 timings without a file.
class RecitationPlayerTest : public ::testing::Test {
protected:
    RecitationPlayerTest() {
        for (const int surah : {1, 2, 3, 4}) {
            const QString path = storage.filePath(playedReciter, surah);
            // `QFile::open` creates no folders, so the reciter's folder has to exist before the
            // file is written.
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write("mp3");
        }
        timelines[1] = RecitationTimeline(1, RecitationTimings::surah(1, 7, wordsPerAyah, ayahMs));
        // Word ids of surah 2 start at 100 here, those of surah 1 at 1, so a position with the
        // right ayah and word but another surah's word id does not compare equal.
        timelines[2] = RecitationTimeline(2, RecitationTimings::surah(2, 286, wordsPerAyah, ayahMs, 100));
        timelines[4] = RecitationTimeline(4, {});
        timelines[5] = RecitationTimeline(5, RecitationTimings::surah(5, 3, wordsPerAyah, ayahMs));
        player.onStateChange = [this](State state) { states.push_back(state); };
        player.onPositionChange = [this](const std::optional<RecitationPosition>& position) {
            positions.push_back(position);
        };
    }

    // The backend created last, looked up on each call. After a play that opens another file this
    // is the new backend; the one before is reached through `backends.backends()[0]`.
    tarvilo::test::FakeAudioPlaybackBackend::State& backend() { return backends.last(); }

    // The position a test expects. For surah 2 pass 100 as `firstWordId`, matching the timeline
    // built in the constructor; the default fits surah 1.
    static RecitationPosition at(qint64 surah, qint64 ayah, qint64 word, qint64 firstWordId = 1) {
        return RecitationPosition{AyahLocation{surah, ayah}, word,
                                  RecitationTimings::wordId(firstWordId, wordsPerAyah, ayah, word)};
    }

    QTemporaryDir dir;
    ReciterAudioStorage storage{dir.filePath(QStringLiteral("Audio"))};
    std::map<qint64, RecitationTimeline> timelines;
    FakeAudioPlaybackFactory backends;
    // Declared after the storage, the timelines and the backends: its initialiser uses them, and
    // members are destroyed in reverse order, so they outlive the player. The lookup reads
    // `timelines` when it is called, so a test can replace an entry before it plays.
    RecitationPlayer player{storage,
                            [this](const Reciter&, qint64 surah) -> std::optional<RecitationTimeline> {
                                const auto found = timelines.find(surah);
                                if (found == timelines.end()) {
                                    return std::nullopt;
                                }
                                return found->second;
                            },
                            backends.factory(), std::chrono::milliseconds(16)};
    std::vector<State> states;
    std::vector<std::optional<RecitationPosition>> positions;
};

TEST_F(RecitationPlayerTest, FollowsTheStateTable) {
    player.play(playedReciter, {1, 3});
    EXPECT_EQ(player.state(), State::playing);
    EXPECT_TRUE(player.isPolling());
    EXPECT_EQ(player.reciter(), playedReciter);
    EXPECT_EQ(player.surah(), 1);
    EXPECT_EQ(backend().seeks, std::vector<qint64>{2 * ayahMs});
    EXPECT_TRUE(backend().playing);
    EXPECT_EQ(player.position(), at(1, 3, 1));

    player.pause();
    EXPECT_EQ(player.state(), State::paused);
    EXPECT_FALSE(player.isPolling());
    // A second pause, like the second resume below, must announce nothing: the list of states at
    // the end of the test has one entry for each real change.
    player.pause();
    player.resume();
    EXPECT_EQ(player.state(), State::playing);
    player.resume();

    // Ending the backend changes nothing in the player by itself; the `refresh` that follows finds
    // the end and moves the state to finished.
    backend().end();
    player.refresh();
    EXPECT_EQ(player.state(), State::finished);
    EXPECT_FALSE(player.isPolling());
    EXPECT_EQ(player.surah(), 1) << "a finished player keeps its file";
    // Neither call leaves the finished state. A seek does, and it starts playing again, unlike a
    // seek while paused.
    player.resume();
    player.pause();
    EXPECT_EQ(player.state(), State::finished);

    player.seek({1, 2});
    EXPECT_EQ(player.state(), State::playing);
    EXPECT_TRUE(player.isPolling());
    EXPECT_EQ(player.position(), at(1, 2, 1));

    player.stop();
    EXPECT_EQ(player.state(), State::idle);
    EXPECT_FALSE(player.reciter());
    EXPECT_FALSE(player.surah());
    EXPECT_FALSE(player.position());
    EXPECT_TRUE(backend().stopped);

    EXPECT_EQ(states, (std::vector<State>{State::playing, State::paused, State::playing, State::finished,
                                          State::playing, State::idle}));
    const std::size_t announced = positions.size();
    player.stop();
    EXPECT_EQ(states.size(), 6u) << "stop in idle announces nothing";
    EXPECT_EQ(positions.size(), announced);
}

TEST_F(RecitationPlayerTest, FailuresBeforeLoadingLeavePlaybackUntouched) {
    struct Case {
        AyahLocation ayah;
        RecitationPlayerError::Kind kind;
    };
    // Surah 6 has neither file nor timeline and reports the missing file, so that failure comes
    // before the missing timeline. An absent timeline (3) and an empty one (4) give the same kind.
    // Ayah 1:99 lies past the 7 ayahs of its surah.
    const Case cases[] = {
        {{6, 1}, RecitationPlayerError::Kind::notDownloaded},
        {{5, 1}, RecitationPlayerError::Kind::notDownloaded},
        {{3, 1}, RecitationPlayerError::Kind::noTiming},
        {{4, 1}, RecitationPlayerError::Kind::noTiming},
        {{1, 99}, RecitationPlayerError::Kind::ayahNotInTiming},
    };
    // Surah 2 plays throughout, so each failed play can be checked against a running one: same
    // backend, same position, still playing.
    player.play(playedReciter, {2, 5});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ayah.key().toStdString());
        try {
            player.play(playedReciter, c.ayah);
            ADD_FAILURE() << "played";
        } catch (const RecitationPlayerError& error) {
            EXPECT_EQ(error.kind, c.kind);
        }
        EXPECT_EQ(player.state(), State::playing);
        EXPECT_EQ(player.surah(), 2);
        EXPECT_EQ(backends.count(), 1u);
        EXPECT_TRUE(backend().playing);
        EXPECT_EQ(player.position(), at(2, 5, 1, 100));
    }
}

TEST_F(RecitationPlayerTest, AnotherAyahOfTheLoadedSurahSeeksOnTheOpenFile) {
    player.play(playedReciter, {2, 5});
    backend().advance(1000);
    player.pause();
    player.play(playedReciter, {2, 9});
    EXPECT_EQ(backends.count(), 1u);
    EXPECT_EQ(player.state(), State::playing);
    // Ayah 5 starts at 4 * 4000 = 16000 ms and ayah 9 at 8 * 4000 = 32000 ms. Both seeks are on
    // the same backend, which shows the file was not opened again.
    EXPECT_EQ(backend().seeks, (std::vector<qint64>{4 * ayahMs, 8 * ayahMs}));
    // The floor of the new target holds against a clock that lags behind it.
    backend().timeMs = 8 * ayahMs - 300;
    // The clock stands at 31700 ms, inside the last word of ayah 8. Without the floor the position
    // would jump back there right after the seek.
    player.refresh();
    EXPECT_EQ(player.position(), at(2, 9, 1, 100));
}

TEST_F(RecitationPlayerTest, TheSeekFloorHoldsOnlyJustBelowItsTarget) {
    // Ayah 2:3 starts at 8,000 ms.
    struct Case {
        qint64 raw;
        qint64 reported;
        bool floorStays;
    };
    // A reading up to 500 ms below the target is reported as the target: 7500 gives 8000, 7499
    // gives 7499. A reading further below, or one past the target, drops the floor, while a
    // reading equal to the target keeps it.
    const Case cases[] = {
        {7600, 8000, true},  {7500, 8000, true}, {7499, 7499, false},
        {7400, 7400, false}, {8000, 8000, true}, {8040, 8040, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        // Reading the clock can drop the floor, so each case plays again to set it anew.
        player.play(playedReciter, {2, 3});
        EXPECT_EQ(player.clockMs(c.raw), c.reported);
        // The second reading is 300 ms below the target, within reach of the floor, so it tells
        // whether the first reading dropped it: 8000 if it stands, 7700 if not.
        EXPECT_EQ(player.clockMs(7700), c.floorStays ? 8000 : 7700);
    }
    EXPECT_EQ(backends.count(), 1u);
}

TEST_F(RecitationPlayerTest, EndOfFileWithAListenerThatRepeatsKeepsPlaying) {
    player.onStateChange = [this](State state) {
        states.push_back(state);
        if (state == State::finished) {
            // This seek runs inside the player's own announcement of the end, during `refresh`.
            // The player must keep the state the listener sets and not put finished back once the
            // callback returns. The state is recorded before the seek, so finished stands ahead of
            // the second playing in the list.
            player.seek({1, 7});
        }
    };
    player.play(playedReciter, {1, 7});
    // Play sought to 6 * 4000 = 24000 ms, so advancing by 4000 brings the clock exactly to the end
    // at 28000.
    backend().durationMs = 7 * ayahMs;
    backend().advance(ayahMs);
    player.refresh();
    EXPECT_EQ(player.state(), State::playing);
    EXPECT_TRUE(player.isPolling());
    EXPECT_EQ(states, (std::vector<State>{State::playing, State::finished, State::playing}));
    EXPECT_TRUE(backend().playing);
    // Half an ayah from 24000 ms is 26000 ms, the start of the third word.
    backend().advance(ayahMs / 2);
    player.refresh();
    EXPECT_EQ(player.position(), at(1, 7, 3));
}

TEST_F(RecitationPlayerTest, EndOfFileWithoutAListenerStaysFinishedAndLoaded) {
    // The player has to work with an empty callback; the second `refresh` below checks that a
    // finished player stays finished when it is read again.
    player.onStateChange = nullptr;
    player.play(playedReciter, {1, 7});
    backend().end();
    player.refresh();
    player.refresh();
    EXPECT_EQ(player.state(), State::finished);
    EXPECT_EQ(player.surah(), 1);
    EXPECT_FALSE(backend().stopped);
    // A later play of the same file only seeks.
    player.play(playedReciter, {1, 1});
    EXPECT_EQ(backends.count(), 1u);
}

TEST_F(RecitationPlayerTest, SeeksOnlyWithinTheLoadedSurah) {
    EXPECT_THROW(player.seek({1, 2}), RecitationPlayerError) << "idle";
    player.play(playedReciter, {1, 1});
    player.pause();
    // Ayah 2:2 exists in another timeline but not in the loaded surah, and 1:8 is one past the
    // last ayah of surah 1. Both are refused before the backend is asked to seek, so the count
    // below is still the one seek from play.
    for (const AyahLocation ayah : {AyahLocation{2, 2}, AyahLocation{1, 8}}) {
        try {
            player.seek(ayah);
            ADD_FAILURE() << "moved";
        } catch (const RecitationPlayerError& error) {
            EXPECT_EQ(error.kind, RecitationPlayerError::Kind::ayahNotInTiming);
        }
    }
    EXPECT_EQ(backend().seeks.size(), 1u);
    player.seek({1, 4});
    EXPECT_EQ(player.state(), State::paused) << "a seek while paused stays paused";
    EXPECT_EQ(player.position(), at(1, 4, 1));
}

TEST_F(RecitationPlayerTest, PauseTakesTheLastPositionFromThePausedClock) {
    player.play(playedReciter, {1, 1});
    // The clock is at 5500 ms, 1500 ms into ayah 2 and so in its second word. No `refresh` is
    // called in between: pause has to read the clock itself.
    backend().advance(ayahMs + 1500);
    player.pause();
    EXPECT_EQ(player.position(), at(1, 2, 2));
}

TEST_F(RecitationPlayerTest, RatesBelowOrAtZeroAreIgnoredOthersApplyNowAndLater) {
    player.play(playedReciter, {1, 1});
    player.setRate(0);
    player.setRate(-1);
    EXPECT_EQ(player.rate(), 1.0);
    EXPECT_EQ(backend().rate, 1.0);
    player.setRate(1.25);
    EXPECT_EQ(backend().rate, 1.25);
    // Another surah needs another backend. The rate set on the old one must be carried over to it,
    // and the old one stopped.
    player.play(playedReciter, {2, 1});
    EXPECT_EQ(backends.count(), 2u);
    EXPECT_EQ(backend().rate, 1.25);
    EXPECT_TRUE(backends.backends()[0]->stopped);
}

TEST_F(RecitationPlayerTest, AFileThatDoesNotLoadSettlesTheStoppedPlayer) {
    player.play(playedReciter, {1, 2});
    player.pause();
    // Emptied so that the lists hold just what the failed load announces: one idle state and one
    // empty position.
    states.clear();
    positions.clear();
    // Unlike the failures found before loading, this one comes after the old backend has been
    // stopped, so the player cannot carry on with surah 1 and settles in idle.
    backends.failNext = true;
    EXPECT_THROW(player.play(playedReciter, {2, 1}), AudioPlaybackError);
    EXPECT_TRUE(backends.backends()[0]->stopped);
    EXPECT_EQ(player.state(), State::idle);
    EXPECT_FALSE(player.reciter());
    EXPECT_FALSE(player.surah());
    EXPECT_FALSE(player.position());
    EXPECT_EQ(states, std::vector<State>{State::idle});
    EXPECT_EQ(positions, std::vector<std::optional<RecitationPosition>>{std::nullopt});
    // Nothing later takes the silent backend for the end of a file.
    player.refresh();
    player.resume();
    EXPECT_EQ(player.state(), State::idle);
}

} // namespace

namespace {

/// Surah 2's length in a timeline: 286 ayahs of 21 words each (6,006 segments), words of 180 to 900 ms
/// from a fixed pseudo-random sequence, short pauses between ayahs.
std::vector<AyahTiming> surahLengthTimings() {
    std::vector<AyahTiming> ayahs;
    quint32 seed = 2024;
    // A linear congruential step on an unsigned 32-bit value, whose overflow wraps by definition.
    // The lowest bits of such a sequence repeat quickly, so the low 8 are dropped. The fixed seed
    // gives the same timeline on each run.
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    qint64 at = 0;
    qint64 wordId = 1;
    for (qint64 ayah = 1; ayah <= 286; ++ayah) {
        // The end and the duration are not known until the words are laid out, so they start as 0
        // and are filled in after the loop.
        AyahTiming timing{{2, ayah}, at, 0, 0, {}};
        for (qint64 word = 1; word <= 21; ++word) {
            const qint64 length = 180 + qint64(next() % 721);
            // Word ids run on from one ayah to the next, which lets the test below use them as
            // unique keys.
            timing.segments.push_back(WordSegment{word - 1, word, wordId++, at, at + length});
            at += length;
        }
        timing.toMs = at;
        timing.durationMs = at - timing.fromMs;
        // The pause of 0 to 399 ms comes after `toMs` is taken, so it belongs to no ayah.
        at += qint64(next() % 400);
        ayahs.push_back(std::move(timing));
    }
    return ayahs;
}

TEST_F(RecitationPlayerTest, EachReadIsScheduledForTheNextBoundaryAtTheCurrentRate) {
    // A poll interval far longer than a word, so that every wait below comes from the timeline.
    RecitationPlayer slow(
        storage,
        [this](const Reciter&, qint64 surah) -> std::optional<RecitationTimeline> {
            return timelines.at(surah);
        },
        backends.factory(), std::chrono::milliseconds(5000));
    using std::chrono::milliseconds;
    // Ayah 2 of surah 1 starts at 4000 ms; its words start every 1000 ms.
    slow.play(playedReciter, {1, 2});
    EXPECT_EQ(slow.nextRead(), milliseconds(1000));
    struct Step {
        qint64 clockMs;
        double rate;
        milliseconds wait;
    };
    // The steps run in order on one player, and the stalled case depends on the step before it
    // having read 4999 too. The wait is the distance to the next word start divided by the rate:
    // from 4800 to 5000 at double speed it is 200 / 2 = 100 ms. The last word starts at 24000 +
    // 3000 = 27000 ms.
    const Step steps[] = {
        {4700, 1.0, milliseconds(300)},
        {4800, 2.0, milliseconds(100)},
        // Half a millisecond away at double speed: the next whole millisecond.
        {4999, 2.0, milliseconds(1)},
        // The clock did not move since the last read (a stalled backend): the poll interval.
        {4999, 2.0, milliseconds(5000)},
        {5000, 1.0, milliseconds(1000)},
        {26999, 1.0, milliseconds(1)},
        // Nothing starts after the last word of the last ayah: the file's end is found by polling.
        {27000, 1.0, milliseconds(5000)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.clockMs);
        slow.setRate(step.rate);
        backends.last().timeMs = step.clockMs;
        slow.refresh();
        EXPECT_EQ(slow.nextRead(), step.wait);
    }
    slow.seek({1, 3});
    EXPECT_EQ(slow.nextRead(), milliseconds(1000)) << "a seek aims at the boundary after its target";
    slow.pause();
    EXPECT_EQ(slow.nextRead(), std::nullopt);
    slow.resume();
    EXPECT_EQ(slow.nextRead(), milliseconds(1000));
}

TEST_F(RecitationPlayerTest, EveryWordChangeFollowsItsBoundaryWithinOnePoll) {
    ASSERT_LE(player.pollInterval(), std::chrono::milliseconds(16));
    const std::vector<AyahTiming> ayahs = surahLengthTimings();
    // Replaced before play, since the player gets its timeline through the lookup.
    timelines[2] = RecitationTimeline(2, ayahs);
    std::map<qint64, qint64> starts;
    for (const AyahTiming& ayah : ayahs) {
        for (const WordSegment& segment : ayah.segments) {
            starts[segment.wordId] = segment.startMs;
        }
    }
    for (const double rate : {1.0, 1.5}) {
        SCOPED_TRACE(rate);
        // Back to idle, so that the second rate starts from no position and the first word is
        // announced again.
        player.stop();
        player.setRate(rate);
        qint64 wallMs = 0;
        std::vector<std::pair<qint64, qint64>> changes; // (word id, wall time)
        player.onPositionChange = [&](const std::optional<RecitationPosition>& position) {
            if (position && position->wordId) {
                changes.emplace_back(*position->wordId, wallMs);
            }
        };
        player.play(playedReciter, {2, 1});
        // Set after play, which creates the backend. The extra second keeps the end of the file
        // clear of the last word.
        backend().durationMs = ayahs.back().toMs + 1000;
        const qint64 step = player.pollInterval().count();
        while (player.state() == State::playing) {
            // Wall time moves before the refresh, so a change announced during it is stamped with
            // the time of that poll.
            wallMs += step;
            backend().advance(step);
            player.refresh();
        }
        player.onPositionChange = nullptr;
        // The shortest word lasts 180 ms, or 120 ms at rate 1.5, so a 16 ms step cannot jump over
        // one. An equal count means that no word was skipped or announced twice.
        ASSERT_EQ(changes.size(), starts.size()) << "every word is reported";
        double worst = 0;
        for (const auto& [wordId, at] : changes) {
            // Wall time at which the audio reached the word's start.
            const double boundary = static_cast<double>(starts[wordId]) / rate;
            const double lag = static_cast<double>(at) - boundary;
            ASSERT_GE(lag, 0) << "word " << wordId << " came early";
            worst = std::max(worst, lag);
        }
        EXPECT_LE(worst, 16.0);
    }
}

} // namespace
