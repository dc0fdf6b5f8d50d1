/*
 * Drives the playback controller with a real player and reader position, but with a fake audio
 * backend whose clock the tests move by hand. A test first arranges the fixture's files and
 * timings, and then calls controller(), which writes the files and builds the player on first use.
 * After that it changes the backend's time and calls refresh(), upon which the player reads the
 * clock, the controller works out ayah and word, and the reader position follows. The fixture
 * listens to the reader and notes the ayahs whose first word comes up, which is how repeats are
 * counted.
 */
#include "audio/RecitationPlayer.h"
#include "reader/navigation/ReaderPosition.h"
#include "reader/playback/AyahPlaybackController.h"
#include "support/FakeAudioPlaybackBackend.h"
#include "support/FaultyMushafStore.h"
#include "support/MushafDatabaseBuilder.h"
#include "support/RecitationTimings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

using namespace tarvilo;
using tarvilo::test::FakeAudioPlaybackFactory;
using tarvilo::test::FaultyMushafStore;

namespace {

// Ten of the 100 ms steps of playFor(), so playFor(1000) moves the clock on by exactly one word.
constexpr qint64 playbackWordMs = 1000;

/// The sample edition with the last line of page 3 moved to a page 4 of its own, so that page 4 holds only
/// the end of ayah 2:7: page 1 is 1:1-7, page 2 is 2:1-5, page 3 is 2:6 and the start of 2:7.
MushafDataset sampleEdition() {
    MushafDataset dataset = test::sampleMushafDataset();
    // The pointer leads into the local dataset, so the two assignments below change the copy that
    // is returned.
    MushafLine* line = test::findLine(dataset, 3, 3);
    line->pageNumber = 4;
    line->lineNumber = 1;
    return dataset;
}

/// Timings over the edition's real words: every word lasts one second, ayahs follow one another.
std::vector<AyahTiming> timingsOf(const MushafDataset& dataset, qint64 surah) {
    std::map<qint64, AyahTiming> ayahs;
    // The map hands the ayahs back in ascending order, which the running time below needs,
    // whatever the order of the dataset's words.
    std::map<qint64, std::vector<MushafWord>> words;
    for (const MushafWord& word : dataset.words) {
        if (word.surah == surah) {
            words[word.ayah].push_back(word);
        }
    }
    std::vector<AyahTiming> timings;
    // Start of the next word, carried on from ayah to ayah. If the first ayah has 4 words it spans
    // 0 to 4000 ms, and the second starts at 4000.
    qint64 at = 0;
    for (auto& [ayah, list] : words) {
        // Words are timed in the order of the list, so they must be in recitation order first.
        std::sort(list.begin(), list.end(),
                  [](const MushafWord& a, const MushafWord& b) { return a.position < b.position; });
        // The end is computed from the word count before the loop adds the segments; at reaches
        // the same value when the loop is done.
        AyahTiming timing{{surah, ayah},
                          at,
                          at + qint64(list.size()) * playbackWordMs,
                          qint64(list.size()) * playbackWordMs,
                          {}};
        for (const MushafWord& word : list) {
            // The size before the push serves as the segment's index, giving 0, 1, 2 and so on
            // within the ayah.
            timing.segments.push_back(
                {qint64(timing.segments.size()), word.position, word.id, at, at + playbackWordMs});
            at += playbackWordMs;
        }
        timings.push_back(timing);
    }
    return timings;
}

// One sample edition feeds the store, the timings and the word lookup, so word ids agree between
// what is played and what the reader reports.
class AyahPlaybackControllerTest : public ::testing::Test {
public:
    AyahPlaybackControllerTest() {
        dataset = sampleEdition();
        store = std::make_shared<FaultyMushafStore>(dataset);
        timings[1] = timingsOf(dataset, 1);
        timings[2] = timingsOf(dataset, 2);
        for (const MushafWord& word : dataset.words) {
            wordAyah[word.id] = {MushafAyahKey(word), word.position};
        }
        // By default both surahs are downloaded for every reciter; tests that need a gap change
        // this before the controller is built.
        for (const Reciter& reciter : Reciter::all()) {
            files[reciter.id] = {1, 2};
        }
        // The reader view shows the page the position moves to.
        QObject::connect(&reader, &ReaderPosition::navigatorChanged, &reader,
                         [this] { reader.setVisiblePages(PageRange::single(reader.page())); });
        // A pass counts when the current word changes to the first word of an ayah. An id outside
        // the sample edition gets a default entry with position 0 from the map and is not
        // recorded.
        QObject::connect(&reader, &ReaderPosition::currentWordIdChanged, &reader, [this] {
            const std::optional<qint64> word = reader.currentWordId();
            if (word && wordAyah[*word].second == 1) {
                recitations.push_back(wordAyah[*word].first);
            }
        });
    }

    /// Writes the files of `files` for every reciter.
    void writeFiles() {
        for (const Reciter& reciter : Reciter::all()) {
            // Clears what an earlier case in the same test wrote, since the directory lasts for
            // the whole test and a leftover file would count as downloaded.
            QDir(storage.directory(reciter)).removeRecursively();
            for (const qint64 surah : files[reciter.id]) {
                const QString path = storage.filePath(reciter, int(surah));
                QDir().mkpath(QFileInfo(path).absolutePath());
                QFile file(path);
                file.open(QIODevice::WriteOnly);
                // The content is a mere placeholder, as the fake backend plays no sound; the file
                // just has to exist.
                file.write("mp3");
            }
        }
    }

    // Built on first use so that a test can arrange files beforehand. Later changes to files reach
    // the disk only after controller_.reset() and another call of this method.
    AyahPlaybackController& controller() {
        if (!controller_) {
            writeFiles();
            // The fixture keeps no pointer to the player; tests reach it through
            // controller().player().
            auto* player = new RecitationPlayer(
                storage,
                [this](const Reciter&, qint64 surah) -> std::optional<RecitationTimeline> {
                    // The lookup happens at the time of the call, so erasing a surah from timings
                    // takes effect without rebuilding. A surah that is absent has no timeline.
                    const auto found = timings.find(surah);
                    if (found == timings.end()) {
                        return std::nullopt;
                    }
                    return RecitationTimeline(surah, found->second);
                },
                backends.factory(), std::chrono::milliseconds(16));
            controller_ = std::make_unique<AyahPlaybackController>(player, &reader, store);
        }
        return *controller_;
    }

    // This is the backend created last. Call it afresh after anything that may load another file,
    // instead of keeping the reference.
    test::FakeAudioPlaybackBackend::State& backend() { return backends.last(); }

    /// Plays on for `ms` of audio, reading the clock every 100 ms.
    void playFor(qint64 ms) {
        // Small steps let the player see the words in between rather than one big jump. A value
        // that is no multiple of 100 is rounded up: 250 moves the clock by 300.
        for (qint64 done = 0; done < ms; done += 100) {
            backend().advance(100);
            controller().player().refresh();
        }
    }

    /// Lets the current file run to its end (the end of its last ayah) and reads the clock.
    void finishFile() {
        // Needs a loaded surah with timings, as both are used unchecked. The duration is set first
        // so that the file's end coincides with the end of its last ayah.
        backend().durationMs = timings[*controller().player().surah()].back().toMs;
        backend().end();
        controller().player().refresh();
    }

    MushafDataset dataset;
    std::shared_ptr<FaultyMushafStore> store;
    std::map<qint64, std::vector<AyahTiming>> timings;
    // Word id to its ayah and its position in that ayah, counted from 1.
    std::map<qint64, std::pair<MushafAyahKey, qint64>> wordAyah;
    // Reciter id to the surahs that writeFiles() puts on disk.
    std::map<QString, std::vector<qint64>> files;
    QTemporaryDir dir;
    // Declared after dir, because its path is taken from dir during construction.
    ReciterAudioStorage storage{dir.filePath(QStringLiteral("Audio"))};
    FakeAudioPlaybackFactory backends;
    ReaderPosition reader{1, 4};
    // Declared after the reader and the backends, so it is destroyed before the objects it works
    // with.
    std::unique_ptr<AyahPlaybackController> controller_;
    /// The ayahs whose first word was recited, in order (a repeat counts again).
    std::vector<MushafAyahKey> recitations;
};

// Starting at 1:6 covers both ways an ayah can end: 1:6 runs into the next ayah within the file,
// while 1:7 ends together with the file.
TEST_F(AyahPlaybackControllerTest, RepeatModesRecitePassAndContinueIntoTheNextSurah) {
    struct Case {
        AyahRepeatMode mode;
        std::vector<MushafAyahKey> recited;
    };
    const Case cases[] = {
        {AyahRepeatMode::once, {{1, 6}, {1, 7}, {2, 1}}},
        {AyahRepeatMode::three, {{1, 6}, {1, 6}, {1, 6}, {1, 7}, {1, 7}, {1, 7}, {2, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        // The repeat mode starts anew with the new controller, and the loop below then cycles to
        // the mode wanted.
        controller_.reset();
        recitations.clear();
        while (controller().repeatMode() != c.mode) {
            controller().cycleRepeat();
        }
        controller().play({1, 6});
        // The limit of 40 rounds ends the test with a failure, instead of hanging, if the
        // recitation never leaves surah 1.
        for (int round = 0; round < 40 && controller().player().surah() == 1; ++round) {
            if (controller().currentAyah() == MushafAyahKey(1, 7)) {
                // Moves past the first word, so that a restart of 1:7 changes the current word and
                // is recorded again.
                playFor(1500);
                finishFile();
            } else {
                playFor(1000);
            }
        }
        EXPECT_EQ(recitations, c.recited);
        EXPECT_EQ(controller().player().state(), RecitationPlayer::State::playing);
        EXPECT_EQ(controller().player().reciter(), Reciter::defaultReciter()) << "the same reciter goes on";
        EXPECT_EQ(controller().currentAyah(), MushafAyahKey(2, 1));
        EXPECT_FALSE(controller().notice());
    }
}

// The cycle runs once, three, endless and back to once, which is why two calls reach endless and a
// third leaves it.
TEST_F(AyahPlaybackControllerTest, EndlessRepeatsTheLastAyahUntilTheModeChanges) {
    controller().cycleRepeat();
    controller().cycleRepeat();
    ASSERT_EQ(controller().repeatMode(), AyahRepeatMode::endless);
    controller().play({1, 7});
    for (int round = 0; round < 4; ++round) {
        playFor(1500);
        finishFile();
        EXPECT_EQ(controller().player().state(), RecitationPlayer::State::playing);
        EXPECT_EQ(controller().player().surah(), 1);
    }
    // Five passes: the one begun by play() and one more for each of the four finished files.
    EXPECT_EQ(recitations, std::vector<MushafAyahKey>(5, MushafAyahKey(1, 7)));
    controller().cycleRepeat();
    EXPECT_EQ(controller().repeatMode(), AyahRepeatMode::once);
    // Changing the mode clears the count, so the passes made under endless do not weigh on the new
    // mode. The next end of file moves on to 2:1.
    EXPECT_EQ(controller().loops(), 0);
    finishFile();
    EXPECT_EQ(controller().currentAyah(), MushafAyahKey(2, 1));
}

TEST_F(AyahPlaybackControllerTest, SkipsAndTheControllersOwnSeeksAreNoRepeats) {
    controller().cycleRepeat(); // three
    controller().play({1, 1});
    // The clock jumps over ayah 2 (as a user's drag would): no repeat of ayah 1.
    backend().timeMs = timings[1][2].fromMs;
    // The vector counts from zero, so index 2 is ayah 3.
    controller().player().refresh();
    EXPECT_EQ(controller().currentAyah(), MushafAyahKey(1, 3));
    EXPECT_EQ(controller().loops(), 0);
    controller().nextAyah();
    EXPECT_EQ(controller().currentAyah(), MushafAyahKey(1, 4));
    controller().previousAyah();
    controller().previousAyah();
    EXPECT_EQ(controller().currentAyah(), MushafAyahKey(1, 2));
    // The first call goes from ayah 2 to ayah 1; the second has no earlier ayah and starts ayah 1
    // again.
    controller().previousAyah();
    controller().previousAyah();
    EXPECT_EQ(controller().currentAyah(), MushafAyahKey(1, 1)) << "never before ayah 1";
    EXPECT_EQ(backend().seeks.back(), 0) << "ayah 1 restarts";
}

// Each case plays the last ayah of a surah to its end and takes away one thing the next surah
// needs. Reaching the end of surah 114 is a normal finish and gives no notice.
TEST_F(AyahPlaybackControllerTest, TheNextSurahStopsWithANoticeWhenItCannotStart) {
    struct Case {
        const char* name;
        // Receives the fixture and runs before the controller is built, so its changes to files
        // are the ones written to disk.
        std::function<void(AyahPlaybackControllerTest&)> arrange;
        qint64 finishedSurah;
        std::optional<PlaybackNotice> notice;
    };
    // A file that exists but fails to load gives the same notice as a file that is absent.
    const Case cases[] = {
        {"no file", [](auto& t) { t.files[Reciter::defaultReciter().id] = {1}; }, 1,
         PlaybackNotice::nextSurahNotDownloaded(2)},
        {"no timing", [](auto& t) { t.timings.erase(2); }, 1, PlaybackNotice::noTiming()},
        {"a file that does not load", [](auto& t) { (void)t; }, 1, PlaybackNotice::nextSurahNotDownloaded(2)},
        {"after the last surah",
         [](auto& t) {
             t.files[Reciter::defaultReciter().id] = {114};
             t.timings[114] = test::RecitationTimings::surah(114, 6, 3, 3000, 77000);
         },
         114, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller_.reset();
        // Restores what the previous case removed; without this the missing file or timing would
        // carry over into the next row.
        files[Reciter::defaultReciter().id] = {1, 2};
        timings[2] = timingsOf(dataset, 2);
        c.arrange(*this);
        const qint64 lastAyah = timings[c.finishedSurah].back().location.ayah;
        controller().play({c.finishedSurah, lastAyah});
        ASSERT_EQ(controller().player().state(), RecitationPlayer::State::playing);
        // Makes sure there is something to clear, so that the empty values checked at the end mean
        // more than never having been set.
        ASSERT_TRUE(reader.playingAyah());
        // Set only once the first surah is playing, or the failure would hit that file instead of
        // the next one. The conversion to std::string compares the text and not the pointers.
        if (std::string(c.name) == "a file that does not load") {
            backends.failNext = true;
        }
        finishFile();
        EXPECT_EQ(controller().player().state(), RecitationPlayer::State::idle);
        EXPECT_EQ(controller().notice(), c.notice);
        // The player stays on show just as long as there is a notice to read.
        EXPECT_EQ(controller().isPresented(), c.notice.has_value());
        EXPECT_FALSE(controller().currentAyah());
        EXPECT_FALSE(reader.playingAyah());
        EXPECT_FALSE(reader.playingPage());
        EXPECT_FALSE(reader.currentWordId());
    }
}

// A known preferred reciter without the file is not replaced by another: playback gives a notice.
// An unknown id is treated as no preference, and a reciter who has the file plays.
TEST_F(AyahPlaybackControllerTest, ReciterCandidates) {
    struct Case {
        const char* name;
        std::optional<QString> preferred;
        std::vector<QString> downloaded;
        std::optional<Reciter> plays;
        std::optional<PlaybackNotice> notice;
    };
    const QString b = Reciter::qariBMurattal().id;
    const Case cases[] = {
        {"only the third downloaded", std::nullopt, {b}, Reciter::qariBMurattal(), std::nullopt},
        {"preferred without audio",
         Reciter::qariAMuallim().id,
         {b},
         std::nullopt,
         PlaybackNotice::notDownloaded(2)},
        {"preferred unknown", QStringLiteral("nobody"), {b}, Reciter::qariBMurattal(), std::nullopt},
        {"nobody downloaded", std::nullopt, {}, std::nullopt, PlaybackNotice::notDownloaded(2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller_.reset();
        for (const Reciter& reciter : Reciter::all()) {
            // Every reciter is assigned, also with an empty list, so nothing remains from the row
            // before.
            files[reciter.id] = std::count(c.downloaded.begin(), c.downloaded.end(), reciter.id)
                                    ? std::vector<qint64>{1, 2}
                                    : std::vector<qint64>{};
        }
        // The first controller() call of the round, which writes the files, so the loop above has
        // to come first.
        controller().setPreferredReciterID(c.preferred);
        controller().play({2, 3});
        EXPECT_EQ(controller().player().reciter(), c.plays);
        EXPECT_EQ(controller().notice(), c.notice);
        EXPECT_EQ(controller().preferredReciterID(), c.preferred) << "starting never changes the preference";
        EXPECT_TRUE(controller().isPresented());
    }
}

TEST_F(AyahPlaybackControllerTest, ChoosingAReciter) {
    std::vector<QString> chosen;
    // Must precede the next line, whose controller() call writes the files; this reciter then has
    // no audio on disk.
    files[Reciter::qariCMurattal().id] = {};
    controller().onReciterChoice = [&](const Reciter& reciter) { chosen.push_back(reciter.id); };

    controller().choose(Reciter::qariAMuallim());
    EXPECT_EQ(controller().preferredReciterID(), Reciter::qariAMuallim().id) << "idle: only recorded";
    EXPECT_EQ(controller().player().state(), RecitationPlayer::State::idle);
    EXPECT_EQ(controller().reciter(), Reciter::qariAMuallim());

    controller().play({2, 2});
    playFor(1500);
    controller().pause();
    controller().choose(Reciter::qariBMurattal());
    EXPECT_EQ(controller().player().state(), RecitationPlayer::State::paused)
        << "waits at the start of the ayah";
    EXPECT_EQ(controller().player().reciter(), Reciter::qariBMurattal());
    // The new file is entered at the start of 2:2 and not at the 1.5 seconds already heard; index
    // 1 is the second ayah.
    EXPECT_EQ(backend().seeks, std::vector<qint64>{timings[2][1].fromMs});
    EXPECT_EQ(controller().currentAyah(), MushafAyahKey(2, 2));

    controller().resume();
    controller().choose(Reciter::qariCMurattal());
    EXPECT_EQ(controller().notice(), PlaybackNotice::notDownloaded(2));
    EXPECT_EQ(controller().player().state(), RecitationPlayer::State::playing)
        << "the previous reciter goes on";
    EXPECT_EQ(controller().player().reciter(), Reciter::qariBMurattal());
    EXPECT_EQ(controller().preferredReciterID(), Reciter::qariBMurattal().id);
    // The callback reports choices that were taken up, including the one made while idle, but not
    // the refused third.
    EXPECT_EQ(chosen, (std::vector<QString>{Reciter::qariAMuallim().id, Reciter::qariBMurattal().id}));
}

TEST_F(AyahPlaybackControllerTest, SpeedsCycleAndProgressFollowsThePlayingAyah) {
    struct Case {
        double from;
        double to;
    };
    // The last two rows are speeds outside the cycle of 0.75, 1.0, 1.25 and 1.5. From either one
    // the cycle goes on to 1.25, as it does from 1.0.
    const Case cases[] = {{0.75, 1.0}, {1.0, 1.25}, {1.25, 1.5}, {1.5, 0.75}, {2.0, 1.25}, {0.9, 1.25}};
    for (const Case& c : cases) {
        controller().setSpeed(c.from);
        controller().cycleSpeed();
        EXPECT_EQ(controller().speed(), c.to) << c.from;
    }
    // Zero is not taken over: the speed stays at the 1.25 left by the last row.
    controller().setSpeed(0);
    EXPECT_EQ(controller().speed(), 1.25);

    EXPECT_FALSE(controller().progress());
    controller().play({1, 7});
    // Progress is the ayah's number over the ayahs of the surah, so 1:7 gives 7/7 as soon as it
    // starts and 1:6 gives 6/7.
    EXPECT_EQ(controller().progress(), 1.0);
    controller().previousAyah();
    EXPECT_DOUBLE_EQ(*controller().progress(), 6.0 / 7.0);
    controller().stop();
    EXPECT_FALSE(controller().progress());
    EXPECT_FALSE(controller().isPresented());
}

// While the reader shows the page being recited it is carried along; once the user has left that
// page, the playing page moves on alone.
TEST_F(AyahPlaybackControllerTest, TheReaderTurnsWithTheRecitationUntilTheUserLooksAway) {
    reader.jump(2);
    controller().play({2, 5});
    EXPECT_EQ(reader.page(), 2);
    EXPECT_EQ(reader.playingPage(), 2);
    // 2:6 begins page 3: the reader turns at its first word, not before.
    const qint64 pageThree = timings[2][5].fromMs;
    backend().timeMs = pageThree - 1;
    controller().player().refresh();
    EXPECT_EQ(reader.page(), 2);
    backend().timeMs = pageThree;
    controller().player().refresh();
    EXPECT_EQ(reader.page(), 3);
    EXPECT_EQ(reader.currentWordId(), 78);

    // The user turns back to page 1: the recitation reaches page 4 without moving the reader.
    reader.jump(1);
    // This is 2:7, which starts on page 3 and ends on page 4, so the page changes in the middle of
    // an ayah.
    const AyahTiming& last = timings[2][6];
    backend().timeMs = last.segments[7].startMs; // word 97, the first of page 4
    controller().player().refresh();
    EXPECT_EQ(reader.playingPage(), 4);
    EXPECT_EQ(reader.page(), 1);
    EXPECT_TRUE(controller().isAwayFromPlayback());

    controller().returnToPlayback();
    EXPECT_EQ(reader.page(), 4);
    EXPECT_FALSE(controller().isAwayFromPlayback());

    // play() turns the reader to an ayah's page even after the user had moved away.
    reader.jump(1);
    controller().play({2, 2});
    EXPECT_EQ(reader.page(), 2);
}

// An ayah beginning on the page comes first; page 4, where none begins, gives 2:7, which runs onto
// it. A page beyond the edition gives no ayah.
TEST_F(AyahPlaybackControllerTest, FirstAyahOfAPage) {
    struct Case {
        qint64 page;
        std::optional<MushafAyahKey> ayah;
    };
    const Case cases[] = {{1, MushafAyahKey(1, 1)},
                          {2, MushafAyahKey(2, 1)},
                          {3, MushafAyahKey(2, 6)},
                          {4, MushafAyahKey(2, 7)},
                          {5, std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(controller().firstAyah(c.page), c.ayah) << c.page;
    }
    // A store failure is reported as no ayah and does not reach the caller as an exception.
    store->failingPages.insert(3);
    EXPECT_EQ(controller().firstAyah(3), std::nullopt);

    reader.jump(4);
    // toggle() depends on the state: it starts when idle, pauses when playing and resumes when
    // paused.
    controller().toggle();
    EXPECT_EQ(reader.playingAyah(), MushafAyahKey(2, 7))
        << "toggle starts with the ayah continuing onto the page";
    controller().toggle();
    EXPECT_EQ(controller().player().state(), RecitationPlayer::State::paused);
    controller().toggle();
    EXPECT_EQ(controller().player().state(), RecitationPlayer::State::playing);
    controller().stop();
    reader.select(MushafAyahKey(1, 3), 1, false);
    controller().toggle();
    EXPECT_EQ(reader.playingAyah(), MushafAyahKey(1, 3)) << "the selection wins";
    EXPECT_FALSE(reader.selection()) << "starting clears the selection";
}

TEST_F(AyahPlaybackControllerTest, StoreFailuresFallBackToTheAyahPageThenTheReadersPage) {
    store->failing.insert(FaultyMushafStore::Operation::wordPages);
    reader.jump(3);
    controller().play({2, 6});
    EXPECT_EQ(reader.playingPage(), 3) << "the ayah's page";
    controller().stop();
    // Added to the failure above, so now neither the word's page nor the ayah's page can be read.
    store->failing.insert(FaultyMushafStore::Operation::pageNumber);
    // Page 1 differs from page 3, where 2:6 lies, so the expectation below can tell the two
    // fallbacks apart.
    reader.jump(1);
    controller().play({2, 6});
    EXPECT_EQ(reader.playingPage(), 1) << "the reader's page";
}

} // namespace
