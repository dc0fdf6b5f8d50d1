/*
 * Drives a snapshot publisher with hand-made reading states and checks its return value, the file
 * it leaves behind and the number of timeline reloads. The fixture joins in-memory stores, a
 * settable clock and a temporary folder; a test changes the input or the clock, publishes, then
 * reads the file back. Call counters on the stores show whether daily ayahs were picked anew or
 * pages counted again. The remaining tests cover how fields are filled in, a missing translation
 * or container, and a write that fails.
 */
#include "data/translation/TranslationVerse.h"
#include "integrations/WidgetSnapshotPublisher.h"
#include "reader/widget/WidgetDay.h"
#include "support/FakeTranslationStore.h"
#include "support/FakeWidgetTimelines.h"
#include "support/MemoryMushafStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

// A fixed zone keeps the day boundaries independent of the machine's own. Midnight here is 17:00
// UTC of the day before, so a publisher that went by UTC days would fail the midnight step.
const QTimeZone kZone("Asia/Jakarta");

/// A window's reading state over a small edition, a clock and a publisher writing into a temporary folder.
struct PublisherFixture {
    QTemporaryDir folder;
    std::shared_ptr<MemoryMushafStore> store = std::make_shared<MemoryMushafStore>();
    std::shared_ptr<FakeTranslationStore> translations = std::make_shared<FakeTranslationStore>();
    FakeWidgetTimelines timelines;
    QDateTime now{QDate(2024, 3, 1), QTime(20, 0), kZone};
    WidgetSnapshotInput input;
    // Declared last because its initializers use `folder` and `timelines`. The clock reads `now`
    // through `this` when it is called, so a test moves time by assigning to `now`.
    WidgetSnapshotPublisher publisher{WidgetSnapshotFile::inDirectory(folder.filePath("group")), timelines,
                                      [this] { return now; }, [] { return kZone; }};

    PublisherFixture() {
        for (qint64 ayah = 1; ayah <= 3; ++ayah) {
            store->add(1, ayah, QStringLiteral("kata satu"), ayah);
        }
        store->pageTotal = 604;
        installTranslation(QStringLiteral("1.0"));
        input.store = store;
        input.dailyStore = store;
        input.translations = translations;
        input.contents = TableOfContents({{1, "Al-Fatihah", "الفاتحة", 3, 1, 3}}, {{1, 1, 3}});
        input.dataGeneration = 1;
        input.lastRead = LastReadPosition(2, MushafAyahKey(1, 2));
        input.readPages = {1, 2};
    }

    // Installs the same three verse texts under the given version, for the translation the input's
    // preferences name. Going from 1.0 to 1.1 therefore changes no verse text, yet the publisher
    // is expected to pick and write again.
    void installTranslation(const QString& version) {
        std::vector<TranslationVerse> verses;
        for (qint64 ayah = 1; ayah <= 3; ++ayah) {
            verses.push_back({1, ayah, QStringLiteral("Ayat %1.").arg(ayah), QString()});
        }
        RemoteTranslation remote{input.preferences.translation.key(), "id", version, 0, "Terjemahan", {}};
        translations->replace(remote, verses, QDateTime());
    }

    std::optional<WidgetSnapshot> written() const {
        return WidgetSnapshotFile::inDirectory(folder.filePath("group")).read();
    }
};

// The steps run in order on one fixture, so each expectation is relative to the state the steps
// before it left. The clock starts at 20:00 on 1 March: three hours more is 23:00, the same day,
// and one further hour is 00:00 on 2 March, which needs new daily ayahs. Inserting or moving a
// step can change what later ones should expect.
TEST(WidgetSnapshotPublisherTest, WritesAndReloadsOnlyWhenTheSnapshotChanges) {
    using Change = std::function<void(PublisherFixture&)>;
    struct Step {
        const char* name;
        Change change;
        bool writes;
        // Whether daily ayahs are chosen anew, seen as ayah reads on the store. An edition switch
        // picks again but arrives at an equal snapshot, so it writes nothing.
        bool picks;
        /// Whether an edition's store is asked for its page count.
        bool countsPages;
    };
    // Another edition's store, whose page count cannot be read.
    const auto faulty = std::make_shared<MemoryMushafStore>();
    // A failed count is not remembered: the step after the switch to this store changes nothing,
    // yet expects the count to be asked for again.
    faulty->failing.insert(MemoryMushafStore::Operation::pageCount);
    const Step steps[] = {
        {"first publication", [](PublisherFixture&) {}, true, true, true},
        {"the same input", [](PublisherFixture&) {}, false, false, false},
        {"a last-read source only",
         [](PublisherFixture& f) { f.input.lastRead = LastReadPosition(2, MushafAyahKey(1, 2), LastReadSource::wordTap); },
         false, false, false},
        {"a page read", [](PublisherFixture& f) { f.input.readPages.insert(3); }, true, false, false},
        {"later the same day", [](PublisherFixture& f) { f.now = f.now.addSecs(3 * 3600); }, false, false, false},
        {"past local midnight", [](PublisherFixture& f) { f.now = f.now.addSecs(3600); }, true, true, false},
        {"a new translation version", [](PublisherFixture& f) { f.installTranslation("1.1"); }, true, true, false},
        {"an edition switch", [](PublisherFixture& f) { ++f.input.dataGeneration; }, false, true, false},
        {"sepia", [](PublisherFixture& f) { f.input.preferences.theme = ReadingTheme::sepia; }, true, false, false},
        {"light again", [](PublisherFixture& f) { f.input.preferences.theme = ReadingTheme::light; }, true, false,
         false},
        {"an edition whose pages cannot be counted", [&](PublisherFixture& f) { f.input.store = faulty; }, true,
         false, true},
        {"still failing, asked again", [](PublisherFixture&) {}, false, false, true},
        {"the first edition again", [](PublisherFixture& f) { f.input.store = f.store; }, true, false, true},
    };
    PublisherFixture fixture;
    int reloads = 0;
    // Sums both stores, since the steps swap `input.store` between them.
    const auto pageCounts = [&] {
        return fixture.store->calls[MemoryMushafStore::Operation::pageCount] +
               faulty->calls[MemoryMushafStore::Operation::pageCount];
    };
    for (const Step& step : steps) {
        step.change(fixture);
        // The baselines are taken anew in each round because the `snapshot` call that ends a round
        // may read the stores as well.
        const int probes = fixture.store->calls[MemoryMushafStore::Operation::ayah];
        const int counts = pageCounts();
        EXPECT_EQ(fixture.publisher.publish(fixture.input), step.writes) << step.name;
        reloads += step.writes ? 1 : 0;
        EXPECT_EQ(fixture.timelines.reloads, reloads) << step.name;
        EXPECT_EQ(fixture.store->calls[MemoryMushafStore::Operation::ayah] > probes, step.picks) << step.name;
        EXPECT_EQ(pageCounts() > counts, step.countsPages) << step.name;
        const std::optional<WidgetSnapshot> written = fixture.written();
        ASSERT_TRUE(written) << step.name;
        EXPECT_EQ(written->khatam.has_value(), fixture.input.store != faulty) << step.name;
        EXPECT_EQ(written, fixture.publisher.snapshot(fixture.input)) << step.name;
    }
}

TEST(WidgetSnapshotPublisherTest, BuildsTheSnapshotFromTheReadingState) {
    PublisherFixture fixture;
    fixture.input.preferences.theme = ReadingTheme::dark;
    fixture.input.khatamCount = 2;
    const WidgetSnapshot snapshot = fixture.publisher.snapshot(fixture.input);
    EXPECT_EQ(snapshot.theme, ReadingTheme::dark);
    EXPECT_EQ(snapshot.lastRead, (WidgetSnapshot::LastRead{2, 1, "Al-Fatihah", "الفاتحة", 2, 1}));
    // Two pages in `readPages`, the store's `pageTotal` of 604, and the khatam count set above.
    EXPECT_EQ(snapshot.khatam, (WidgetSnapshot::Khatam{2, 604, 2}));
    ASSERT_EQ(snapshot.dailyAyahs.size(), 14u);
    const QStringList days = WidgetDay::keys(fixture.now, 14, kZone);
    for (qsizetype index = 0; index < days.size(); ++index) {
        EXPECT_EQ(snapshot.dailyAyahs[index].date, days[index]);
    }
}

TEST(WidgetSnapshotPublisherTest, WithoutTranslationOrContainerNothingIsPickedOrWritten) {
    PublisherFixture fixture;
    fixture.translations->uninstall(fixture.input.preferences.translation);
    // The snapshot is still written without a translation; it just carries no daily ayahs.
    EXPECT_TRUE(fixture.publisher.publish(fixture.input));
    ASSERT_TRUE(fixture.written());
    EXPECT_TRUE(fixture.written()->dailyAyahs.empty());
    // No translation store at all gives the same snapshot as an uninstalled translation, so there
    // is nothing new to write.
    fixture.input.translations = nullptr;
    EXPECT_FALSE(fixture.publisher.publish(fixture.input));

    WidgetSnapshotPublisher homeless(std::nullopt, fixture.timelines);
    EXPECT_FALSE(homeless.publish(fixture.input));
    // The single reload comes from the first publication; the publisher without a directory shares
    // these timelines and adds none.
    EXPECT_EQ(fixture.timelines.reloads, 1);
}

TEST(WidgetSnapshotPublisherTest, AFailedWriteReloadsNothingAndIsRetried) {
    PublisherFixture fixture;
    const QString path = WidgetSnapshotFile::inDirectory(fixture.folder.filePath("group")).url;
    // A directory standing at the snapshot's own path makes the write fail.
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_FALSE(fixture.publisher.publish(fixture.input));
    EXPECT_EQ(fixture.timelines.reloads, 0);
    ASSERT_TRUE(QDir(path).removeRecursively());
    // The input is the same as in the failed attempt, so this passes only if the publisher does
    // not take the unwritten snapshot for the current one.
    EXPECT_TRUE(fixture.publisher.publish(fixture.input));
    EXPECT_EQ(fixture.timelines.reloads, 1);
}

} // namespace
