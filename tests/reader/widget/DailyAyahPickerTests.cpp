/*
 * Tests what a reading widget is fed: theme, khatam progress, last-read position and a daily ayah.
 * The picker turns a date into a start index within the pool of all ayahs, then walks forward to
 * the first one that is short enough, free of footnotes and on a single page. Most tests run on
 * in-memory stores, where PickerFixture starts with eligible ayahs and a test spoils some of them.
 * Changed verses reach the picker only through install(), while changes to the store need no such
 * step. The last test repeats the checks on the real edition when its data is present.
 */
#include "data/translation/TranslationVerse.h"
#include "reader/navigation/LastReadPosition.h"
#include "reader/navigation/TableOfContents.h"
#include "reader/widget/WidgetDay.h"
#include "reader/widget/WidgetSnapshotBuilder.h"
#include "support/FakeTranslationStore.h"
#include "support/MemoryMushafStore.h"
#include "support/SearchRealData.h"

#include <QTextBoundaryFinder>
#include <gtest/gtest.h>
#include <functional>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

// The fixture installs under this translation and the picker asks for it, so both have to use the
// same constant.
const IndonesianTranslation kTranslation = IndonesianTranslation::kemenag;

/// A store of one surah whose ayahs are all eligible unless a test spoils them, and a translation of them.
struct PickerFixture {
    std::shared_ptr<MemoryMushafStore> store = std::make_shared<MemoryMushafStore>();
    std::shared_ptr<FakeTranslationStore> translations = std::make_shared<FakeTranslationStore>();
    // Kept beside the fake store so that a test can edit a verse and install the list again.
    std::vector<TranslationVerse> verses;

    explicit PickerFixture(qint64 ayahs) {
        for (qint64 ayah = 1; ayah <= ayahs; ++ayah) {
            // Ayah 1 lands on page 11, ayah 2 on page 12 and so on. Three words on one page stay
            // well within the limits.
            store->add(1, ayah, QStringLiteral("kata satu dua"), 10 + ayah);
            verses.push_back({1, ayah, QStringLiteral("Ayat %1.").arg(ayah), QString()});
        }
        install();
    }

    void install() { translations->install(kTranslation, verses); }

    // The picker shares the fixture's two stores, so store changes made after this call still
    // affect it.
    DailyAyahPicker picker() const { return {store, translations, kTranslation, DailyAyahPicker::Limits::widget}; }

    /// The ayah numbers picked for `days`.
    std::vector<qint64> picked(const QStringList& days) const {
        // Days without an ayah are missing from the result, so it can be shorter than `days` and
        // positions may not line up.
        std::vector<qint64> ayahs;
        for (const WidgetSnapshot::DailyAyah& daily : picker().pick(days)) {
            ayahs.push_back(daily.ayah);
        }
        return ayahs;
    }
};

/// Day number 0: its search starts at the first pool position in a pool of any size.
const QString kDayZero = QStringLiteral("1970-01-01");

TEST(WidgetSnapshotBuilderTest, ThemeAndKhatam) {
    // Light is reported as no theme at all, while the other two are passed on.
    EXPECT_EQ(WidgetSnapshotBuilder::theme(ReadingTheme::light), std::nullopt);
    EXPECT_EQ(WidgetSnapshotBuilder::theme(ReadingTheme::sepia), ReadingTheme::sepia);
    EXPECT_EQ(WidgetSnapshotBuilder::theme(ReadingTheme::dark), ReadingTheme::dark);

    // Without a page total there is no progress to report, even though pages were read.
    EXPECT_EQ(WidgetSnapshotBuilder::khatam({1, 2}, 1, 0), std::nullopt);
    // Only pages from 1 to the total count. Of 0, 5, 605 and 700 just page 5 is within 604, so one
    // page is read; the next line shows that 1 and 604 themselves count and that a negative khatam
    // number becomes 0.
    EXPECT_EQ(WidgetSnapshotBuilder::khatam({0, 5, 605, 700}, 2, 604), (WidgetSnapshot::Khatam{1, 604, 2}));
    EXPECT_EQ(WidgetSnapshotBuilder::khatam({1, 604}, -3, 604), (WidgetSnapshot::Khatam{2, 604, 0}));
}

TEST(WidgetSnapshotBuilderTest, LastReadNamesTheResumeSurahAndItsAyah) {
    // Page 2 holds surahs 1 and 2; juz 1 ends and juz 2 starts on it.
    const TableOfContents contents({{1, "Al-Fatihah", "الفاتحة", 7, 1, 2}, {2, "Al-Baqarah", "البقرة", 286, 2, 49},
                                    {3, "Ali 'Imran", "آل عمران", 200, 50, 76}},
                                   {{1, 1, 2}, {2, 2, 40}});
    using LastRead = WidgetSnapshot::LastRead;
    struct Case {
        std::optional<LastReadPosition> position;
        std::optional<LastRead> lastRead;
    };
    // With ayah 2:3 on page 2 the surah is 2, and the page shared by two juz reports the later
    // one. Without an ayah the page's first surah is named. Ayah 3:1 cannot be on page 2, since
    // surah 3 starts on page 50, so it is treated as no ayah. Page 45 lies past the last listed
    // juz, which ends at 40, and page 900 is in no surah.
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {LastReadPosition(2, MushafAyahKey(2, 3)), LastRead{2, 2, "Al-Baqarah", "البقرة", 3, 2}},
        {LastReadPosition(2), LastRead{2, 1, "Al-Fatihah", "الفاتحة", std::nullopt, 2}},
        {LastReadPosition(2, MushafAyahKey(3, 1)), LastRead{2, 1, "Al-Fatihah", "الفاتحة", std::nullopt, 2}},
        {LastReadPosition(45, MushafAyahKey(2, 200)), LastRead{45, 2, "Al-Baqarah", "البقرة", 200, std::nullopt}},
        {LastReadPosition(900), std::nullopt},
    };
    // The -1 printed on failure stands for the case without a position.
    for (const Case& test : cases) {
        EXPECT_EQ(WidgetSnapshotBuilder::lastRead(test.position, contents), test.lastRead)
            << (test.position ? test.position->page : -1);
    }
}

TEST(DailyAyahPickerTest, PoolAndStartIndex) {
    MemoryMushafStore store;
    store.add(2, 3, "a").add(1, 2, "a");
    // A surah with nothing set but its number still gives the pool one key, 3:1.
    store.surahList.push_back({});
    store.surahList.back().number = 3;
    // The store lives on the stack, so the shared pointer gets a deleter that does nothing. The
    // default one would delete a local object.
    const DailyAyahPicker picker{std::shared_ptr<MemoryMushafStore>(&store, [](auto*) {}), nullptr, kTranslation,
                                 DailyAyahPicker::Limits::widget};
    // Only 2:3 and 1:2 were added, yet 1:1, 2:1 and 2:2 are in the pool. Being in the pool
    // therefore does not prove that an ayah can be read, and the search has to check it.
    const std::vector<MushafAyahKey> expected{{1, 1}, {1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 1}};
    EXPECT_EQ(picker.pool(), expected);
    // A failed surah read ends in an empty pool, not in an error passed to the caller.
    store.failing.insert(MemoryMushafStore::Operation::surahs);
    EXPECT_TRUE(picker.pool().empty());

    struct Case {
        const char* day;
        qint64 poolCount;
        std::optional<qint64> start;
    };
    // The index is the day number times 1543, modulo the pool count, brought back above zero for
    // days before 1970. 2024-01-01 is day 19723: 19723 * 1543 = 30432589, which leaves 909 modulo
    // 6236. Day -1 gives 6236 - 1543 = 4693. As 1543 and 6236 share no factor, 6236 days in a row
    // all start at different places. An impossible date or an empty pool has no start.
    const Case cases[] = {
        {"1970-01-01", 6236, 0},        {"1970-01-02", 6236, 1543},    {"2024-01-01", 6236, 909},
        {"1969-12-31", 6236, 6236 - 1543}, {"1900-01-01", 7, 5},       {"2024-13-01", 6236, std::nullopt},
        {"2024-01-01", 0, std::nullopt}, {"1970-01-02", 1, 0},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(DailyAyahPicker::startIndex(test.day, test.poolCount), test.start) << test.day;
    }
}

TEST(DailyAyahPickerTest, PicksTheFirstEligibleAyahFromTheDaysStart) {
    PickerFixture fixture(8);
    const DailyAyahPicker picker = fixture.picker();
    const std::optional<WidgetSnapshot::DailyAyah> daily = picker.pick(kDayZero);
    ASSERT_TRUE(daily);
    // The whole record is compared, so a field filled from the wrong source fails here. Page 11 is
    // the fixture's 10 + 1, and the title and attribution come from the installed translation.
    const WidgetSnapshot::DailyAyah expected{kDayZero,
                                             1,
                                             1,
                                             QStringLiteral("Surah 1"),
                                             11,
                                             QStringLiteral("kata satu dua"),
                                             {{11, "g1:1:1", "kata"}, {11, "g1:1:2", "satu"}, {11, "g1:1:3", "dua"}},
                                             QStringLiteral("Ayat 1."),
                                             fixture.translations->installed(kTranslation.key())->title,
                                             fixture.translations->installed(kTranslation.key())->attribution()};
    EXPECT_EQ(*daily, expected);
    // Day 1 starts 1543 positions on: 1543 mod 8 = 7, the eighth ayah; day 2 at 3086 mod 8 = 6.
    const QStringList days{kDayZero, "1970-01-02", "1970-01-03"};
    EXPECT_EQ(fixture.picked(days), (std::vector<qint64>{1, 8, 7}));
    // The choice depends only on the date and the data, so asking twice gives the same ayahs.
    EXPECT_EQ(picker.pick(days), picker.pick(days));
}

TEST(DailyAyahPickerTest, PassesOverIneligibleAyahs) {
    // The lambdas below capture this string by reference, so it has to outlive the table.
    const QString eighty(80, QLatin1Char('x'));
    struct Case {
        const char* name;
        std::function<void(PickerFixture&)> spoil;
        qint64 picked;
    };
    // Each case spoils only ayah 1 of three: a result of 1 means it still qualified, 2 that it was
    // passed over. Length counts visible characters, so 80 letters with accents pass although they
    // take 160 UTF-16 units. Footnotes of pure whitespace count as none. Adding ayah 1 again
    // replaces its words, otherwise the case of 7 would hold 10. Moving its third word to page 12
    // splits it from the two on page 11.
    const Case cases[] = {
        {"eligible", [](PickerFixture&) {}, 1},
        {"81 characters", [&](PickerFixture& f) { f.verses[0].text = eighty + "y"; }, 2},
        {"80 characters", [&](PickerFixture& f) { f.verses[0].text = eighty; }, 1},
        {"80 letters with combining marks",
         [&](PickerFixture& f) { f.verses[0].text = QString(eighty).replace("x", QStringLiteral("e\u0301")); }, 1},
        {"empty translation", [](PickerFixture& f) { f.verses[0].text.clear(); }, 2},
        {"footnote", [](PickerFixture& f) { f.verses[0].footnotes = QStringLiteral("[1] catatan"); }, 2},
        {"blank footnote", [](PickerFixture& f) { f.verses[0].footnotes = QStringLiteral(" \n\t "); }, 1},
        {"no verse", [](PickerFixture& f) { f.verses.erase(f.verses.begin()); }, 2},
        {"8 words", [](PickerFixture& f) { f.store->add(1, 1, "a b c d e f g h", 11); }, 2},
        {"7 words", [](PickerFixture& f) { f.store->add(1, 1, "a b c d e f g", 11); }, 1},
        {"words on two pages", [](PickerFixture& f) { f.store->wordPage[{1, 1, 3}] = 12; }, 2},
        {"no page", [](PickerFixture& f) { f.store->pages.erase({1, 1}); }, 2},
        {"no ayah", [](PickerFixture& f) { f.store->ayahMap.erase({1, 1}); }, 2},
    };
    for (const Case& test : cases) {
        // A new fixture for each case keeps one case's damage out of the next.
        PickerFixture fixture(3);
        test.spoil(fixture);
        // Needed after spoiling, because edits to verses are not in the translation store until
        // they are installed again.
        fixture.install();
        EXPECT_EQ(fixture.picked({kDayZero}), std::vector<qint64>{test.picked}) << test.name;
    }
}

TEST(DailyAyahPickerTest, LeavesOutDaysWithoutAnAyah) {
    PickerFixture fixture(2);
    // The impossible date is dropped without disturbing its neighbours. With two ayahs, 1543 mod 2
    // = 1 makes the second valid day start at ayah 2.
    EXPECT_EQ(fixture.picked({kDayZero, "2024-13-01", "1970-01-02"}), (std::vector<qint64>{1, 2}));

    PickerFixture footnoted(2);
    for (TranslationVerse& verse : footnoted.verses) {
        verse.footnotes = QStringLiteral("[1]");
    }
    footnoted.install();
    // When no ayah in the pool qualifies, the search comes to an end and the day is left out.
    EXPECT_TRUE(footnoted.picked({kDayZero, "1970-01-02"}).empty());

    PickerFixture failing(2);
    // A store error while reading ayahs counts like a day without an ayah. Once the error is
    // cleared the same fixture picks again, so a failure is not remembered.
    failing.store->failing.insert(MemoryMushafStore::Operation::ayah);
    EXPECT_TRUE(failing.picked({kDayZero}).empty());
    failing.store->failing.clear();
    EXPECT_EQ(failing.picked({kDayZero}), std::vector<qint64>{1});
}

TEST(DailyAyahPickerTest, NeedsAnInstalledTranslation) {
    PickerFixture fixture(2);
    DailyAyahPicker withoutStore = fixture.picker();
    // A missing translation store is allowed and simply gives no picks.
    withoutStore.translations = nullptr;
    EXPECT_TRUE(withoutStore.pick(QStringList{kDayZero}).empty());

    // Here the translation is installed but looking it up fails, which also leaves the day out.
    fixture.translations->failingInstalledKeys.insert(kTranslation.key());
    EXPECT_TRUE(fixture.picked({kDayZero}).empty());
    fixture.translations->failingInstalledKeys.clear();

    // Another installed translation stands in for the preferred one.
    fixture.translations->uninstall(kTranslation);
    EXPECT_TRUE(fixture.picked({kDayZero}).empty());
    const IndonesianTranslation other = IndonesianTranslation::allCases().back();
    // Without this check the fallback could pass by finding the preferred translation itself.
    ASSERT_NE(other, kTranslation);
    fixture.translations->install(other, fixture.verses);
    const std::optional<WidgetSnapshot::DailyAyah> daily = fixture.picker().pick(kDayZero);
    ASSERT_TRUE(daily);
    // The credited translator has to be the one whose text was used, not the one the picker was
    // asked to prefer.
    EXPECT_EQ(daily->translator, fixture.translations->installed(other.key())->title);
}

TEST(DailyAyahPickerIntegrationTest, PicksShortSinglePageAyahsFromTheRealEdition) {
    const SearchRealData* data = SearchRealData::shared();
    // The real edition is optional on a machine, so its absence skips the test and gives the
    // reason.
    if (!data) {
        GTEST_SKIP() << SearchRealData::missingReason().toStdString();
    }
    const DailyAyahPicker picker{data->store(), data->translations(), kTranslation, DailyAyahPicker::Limits::widget};
    EXPECT_EQ(picker.pool().size(), 6236u);
    const QDateTime start(QDate(2024, 1, 1), QTime(9, 0), QTimeZone::utc());
    // Start time and zone are fixed in UTC, so the list of days does not depend on where or when
    // the test runs.
    const QStringList days = WidgetDay::keys(start, WidgetSnapshotBuilder::dailyAyahDays, QTimeZone::utc());
    const std::vector<WidgetSnapshot::DailyAyah> picked = picker.pick(days);
    // The loop below pairs days and picks by index, which only works when no day was left out. A
    // shorter result has to stop the test here.
    ASSERT_EQ(picked.size(), 14u);
    EXPECT_EQ(picker.pick(days), picked);
    for (qsizetype index = 0; index < days.size(); ++index) {
        const WidgetSnapshot::DailyAyah& daily = picked[index];
        SCOPED_TRACE(daily.reference().toStdString());
        EXPECT_EQ(daily.date, days[index]);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, daily.translation);
        qint64 characters = 0;
        // toNextBoundary moves from position 0 to the end of each visible character and returns -1
        // when the text is used up. "Ayat" gives 1, 2, 3 and 4, so the count is 4.
        while (finder.toNextBoundary() > 0) {
            ++characters;
        }
        EXPECT_LE(characters, 80);
        // The picked record carries no footnotes, so they are looked up again in the translation
        // store. Blank ones are allowed, as in the picker's own rule.
        EXPECT_TRUE(data->translations()->verse(kTranslation.key(), daily.surah, daily.ayah)->footnotes.trimmed().isEmpty());
        EXPECT_GE(daily.words.size(), 1u);
        EXPECT_LE(daily.words.size(), 7u);
        for (const WidgetSnapshot::DailyAyah::Word& word : daily.words) {
            // Each word repeats the ayah's page, which proves that the ayah does not run over a
            // page break.
            EXPECT_EQ(word.page, daily.page);
            EXPECT_FALSE(word.glyph.isEmpty());
        }
    }
    // The first day's search starts at pool position 909 and finds an eligible ayah before the pool's end.
    const std::vector<MushafAyahKey> pool = picker.pool();
    // Turns the picked ayah back into its pool index, to compare it with the start worked out for
    // 2024-01-01.
    const qint64 first = std::find(pool.begin(), pool.end(), MushafAyahKey(picked[0].surah, picked[0].ayah)) - pool.begin();
    EXPECT_GE(first, 909);
}

} // namespace
