/*
 * Runs the playback controller against a complete Mushaf edition and compares it with answers
 * taken straight from the edition's store. One test plays surah 2 with made-up timings over its
 * real words, moving a fake clock from word to word and watching the reader's page. The other
 * plays nothing and asks for the first ayah of all 604 pages. Both are skipped when no edition is
 * available.
 */
#include "audio/RecitationPlayer.h"
#include "data/recitation/SQLiteRecitationStore.h"
#include "reader/navigation/ReaderPosition.h"
#include "reader/playback/AyahPlaybackController.h"
#include "support/FakeAudioPlaybackBackend.h"
#include "support/RealMushafEdition.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

using namespace tarvilo;

namespace {

// Time given to each word; the length is arbitrary, as the clock is set by hand.
constexpr qint64 realDataWordMs = 300;

class AyahPlaybackRealDataTest : public ::testing::Test {
protected:
    // Skipping here keeps the test body from running, so the tests use edition without a null
    // check.
    void SetUp() override {
        edition = test::RealMushafEdition::shared();
        if (!edition) {
            GTEST_SKIP() << "Skipped: TARVILO_QUL_EXPORT names no QUL export";
        }
    }

    const test::RealMushafEdition* edition = nullptr;
};

TEST_F(AyahPlaybackRealDataTest, TheReaderTurnsAtTheFirstWordOfEveryPageOfSurahTwo) {
    const std::shared_ptr<SQLiteMushafStore> mushaf = edition->store();
    // Timings over the real word ids of surah 2, written into a recitation store.
    RecitationDataset dataset;
    std::vector<std::pair<qint64, qint64>> words; // (start, word id)
    qint64 at = 0;
    for (const MushafAyah& listed : mushaf->ayahs(2)) {
        // The listing supplies the ayah numbers; the words are taken from the ayah read singly.
        const std::optional<MushafAyah> ayah = mushaf->ayah(2, listed.ayah);
        ASSERT_TRUE(ayah);
        // End and duration stay 0 until the words have been counted, and are filled in after the
        // loop.
        AyahTiming timing{{2, ayah->ayah}, at, 0, 0, {}};
        for (const MushafWord& word : ayah->words) {
            timing.segments.push_back(
                {qint64(timing.segments.size()), word.position, word.id, at, at + realDataWordMs});
            words.emplace_back(at, word.id);
            at += realDataWordMs;
        }
        timing.toMs = at;
        timing.durationMs = at - timing.fromMs;
        dataset.ayahs.push_back(std::move(timing));
    }
    ASSERT_EQ(dataset.ayahs.size(), 286u);
    QTemporaryDir dir;
    const QUrl url(QStringLiteral("https://audio.example/002.mp3"));
    // Whole seconds, raised above the end of the last word: 1500 ms gives 2.
    dataset.surahs.push_back({2, url, url, at / 1000 + 1});
    const Reciter& reciter = Reciter::defaultReciter();
    auto recitations =
        std::make_shared<SQLiteRecitationStore>(dir.filePath(QStringLiteral("recitation.sqlite")), false);
    recitations->replace(reciter.id, dataset,
                         {reciter.id, QStringLiteral("s"), QStringLiteral("g"), std::nullopt, std::nullopt,
                          QDateTime::fromSecsSinceEpoch(0)});

    const ReciterAudioStorage storage(dir.filePath(QStringLiteral("Audio")));
    QDir().mkpath(storage.directory(reciter));
    QFile file(storage.filePath(reciter, 2));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("mp3");
    // Closed before playback, so the content is on disk when the player looks for the file.
    file.close();

    // The expected page of every word, read from the store and not from the controller under test.
    std::map<qint64, qint64> pageOfWord;
    for (const MushafAyah& listed : mushaf->ayahs(2)) {
        for (const auto& [id, page] : mushaf->wordPages(2, listed.ayah)) {
            pageOfWord[id] = page;
        }
    }

    test::FakeAudioPlaybackFactory backends;
    auto* player = new RecitationPlayer(
        storage,
        [recitations](const Reciter& r, qint64 surah) -> std::optional<RecitationTimeline> {
            return recitations->timeline(r.id, surah);
        },
        backends.factory(), std::chrono::milliseconds(16));
    ReaderPosition reader(2, mushaf->pageCount());
    QObject::connect(&reader, &ReaderPosition::navigatorChanged, &reader,
                     [&reader] { reader.setVisiblePages(PageRange::single(reader.page())); });
    // The connection reacts to later changes only, so the page shown at the start has to be
    // reported by hand.
    reader.setVisiblePages(PageRange::single(2));
    AyahPlaybackController controller(player, &reader, mushaf);
    controller.play({2, 1});
    ASSERT_EQ(player->state(), RecitationPlayer::State::playing);

    qint64 turns = 0;
    qint64 lastPage = reader.page();
    for (const auto& [start, wordId] : words) {
        // One millisecond before the word the reader still shows the previous word's page.
        if (start > 0) {
            backends.last().timeMs = start - 1;
            player->refresh();
            ASSERT_EQ(reader.page(), lastPage) << "word " << wordId << " turned early";
        }
        backends.last().timeMs = start;
        player->refresh();
        ASSERT_EQ(reader.currentWordId(), wordId);
        ASSERT_EQ(reader.page(), pageOfWord.at(wordId)) << "word " << wordId;
        if (reader.page() != lastPage) {
            ++turns;
            lastPage = reader.page();
        }
    }
    EXPECT_GE(lastPage, 49);
    // The reader starts on page 2 and turns once per page, so ending on page 49 takes 47 turns. A
    // skipped page or a turn back would change the count.
    EXPECT_EQ(turns, lastPage - 2);
}

TEST_F(AyahPlaybackRealDataTest, FirstAyahOfEveryPage) {
    const std::shared_ptr<SQLiteMushafStore> mushaf = edition->store();
    // Independently: the ayahs that begin on each page, by the store's page of every ayah.
    std::map<qint64, MushafAyahKey> firstBeginning;
    std::vector<std::pair<qint64, MushafAyahKey>> starts;
    for (const MushafSurah& surah : mushaf->surahs()) {
        for (qint64 ayah = 1; ayah <= surah.versesCount; ++ayah) {
            const std::optional<qint64> page = mushaf->pageNumber(surah.number, ayah);
            ASSERT_TRUE(page);
            // try_emplace keeps the entry already there, and the ayahs are visited in ascending
            // order, so the first ayah to begin on a page stays.
            firstBeginning.try_emplace(*page, MushafAyahKey(surah.number, ayah));
            // Keeps every ayah, as the pages on which none begins need the ones before them.
            starts.emplace_back(*page, MushafAyahKey(surah.number, ayah));
        }
    }
    ReaderPosition reader(1, mushaf->pageCount());
    test::FakeAudioPlaybackFactory backends;
    QTemporaryDir dir;
    // The timeline source is left empty and no audio is written, because firstAyah() is asked
    // without starting playback.
    AyahPlaybackController controller(new RecitationPlayer(ReciterAudioStorage(dir.path()), {},
                                                           backends.factory(), std::chrono::milliseconds(16)),
                                      &reader, mushaf);
    ASSERT_EQ(mushaf->pageCount(), 604);
    for (qint64 page = 1; page <= 604; ++page) {
        const std::optional<MushafAyahKey> first = controller.firstAyah(page);
        ASSERT_TRUE(first) << page;
        if (const auto found = firstBeginning.find(page); found != firstBeginning.end()) {
            EXPECT_EQ(*first, found->second) << page;
        } else {
            // No ayah begins here: the last ayah that began before the page continues onto it.
            MushafAyahKey continuing;
            // Takes the highest key among ayahs starting on earlier pages. If 2:5 and 2:6 begin
            // before the page and nothing begins on it, the answer is 2:6.
            for (const auto& [start, key] : starts) {
                if (start < page) {
                    continuing = std::max(continuing, key);
                }
            }
            EXPECT_EQ(*first, continuing) << page;
        }
    }
}

} // namespace
