/*
 * Checks how a place to read is found: across editions, from typed text or a surah number, from a
 * last read, and from a surah identifier. An edition switch takes two steps, anchor() picking an
 * ayah in the old store and page() locating it in the new one, each with its own fallback. The
 * resolver turns its input into a destination holding a kind, a page and, where known, the ayah
 * and surah. Stores are made to fail by operation or by page to show which errors are absorbed and
 * which are reported.
 */
#include "support/FaultyMushafStore.h"
#include "NavigationPrinters.h"
#include "reader/navigation/MushafEditionSwitch.h"
#include "reader/navigation/ReadingDestinationResolver.h"
#include "reader/navigation/SurahSpotlightIdentifier.h"
#include "reader/navigation/TableOfContents.h"
#include "support/MushafDatabaseBuilder.h"
#include "support/TableOfContentsDataset.h"

#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

// The source is fixed because no expectation here depends on it.
LastReadPosition lastReadAt(qint64 page, MushafAyahKey ayah) {
    return LastReadPosition(page, ayah, LastReadSource::wordTap);
}

TEST(MushafEditionSwitchTest, AnchorsOnTheLastReadAyahWhileItIsOnScreen) {
    MushafDataset dataset = sampleMushafDataset();
    FaultyMushafStore old(dataset);
    struct Case {
        const char* name;
        std::optional<LastReadPosition> lastRead;
        PageRange visible;
        std::optional<MushafAyahKey> anchor;
    };
    // Page 3 begins with 2:6, as the case without a last read shows, so getting 2:7 from the first
    // two cases proves that a visible last-read ayah wins over the first ayah on screen.
    const Case cases[] = {
        {"last-read ayah visible", lastReadAt(3, MushafAyahKey(2, 7)), PageRange::single(3),
         MushafAyahKey(2, 7)},
        {"last-read ayah on the second page of the spread", lastReadAt(3, MushafAyahKey(2, 7)),
         PageRange(2, 3), MushafAyahKey(2, 7)},
        {"last-read ayah elsewhere: first ayah line, header and basmalah skipped",
         lastReadAt(1, MushafAyahKey(1, 1)), PageRange(2, 3), MushafAyahKey(2, 1)},
        {"no last read", std::nullopt, PageRange::single(3), MushafAyahKey(2, 6)},
        {"no page has lines", std::nullopt, PageRange(8, 9), std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(MushafEditionSwitch::anchor(test.lastRead, test.visible, old), test.anchor);
    }

    // An ayah line without words gives no anchor; a page that fails is skipped.
    findLine(dataset, 2, 3)->firstWordId = std::nullopt;
    findLine(dataset, 2, 3)->lastWordId = std::nullopt;
    FaultyMushafStore emptied(dataset);
    EXPECT_EQ(MushafEditionSwitch::anchor(std::nullopt, PageRange(2, 3), emptied), MushafAyahKey(2, 2));
    emptied.failingPages = {2};
    EXPECT_EQ(MushafEditionSwitch::anchor(std::nullopt, PageRange(2, 3), emptied), MushafAyahKey(2, 6));

    // Neither the place of the last-read ayah nor the lines of the page can be read now. The
    // result is an empty anchor and not an exception.
    old.failing = {FaultyMushafStore::Operation::wordPages, FaultyMushafStore::Operation::page};
    EXPECT_EQ(MushafEditionSwitch::anchor(lastReadAt(3, MushafAyahKey(2, 7)), PageRange::single(3), old),
              std::nullopt);
}

TEST(MushafEditionSwitchTest, FindsTheAnchorsPageInTheNewEdition) {
    FaultyMushafStore next(pagedTableOfContentsDataset());
    const qint64 pageCount = next.pageCount();
    // The last argument is the fallback page. 2:142 is found on page 22, so the 5 is ignored;
    // 2:143 has no page in this dataset, so the 5 is used.
    EXPECT_EQ(MushafEditionSwitch::page(MushafAyahKey(2, 142), next, 5), 22);
    EXPECT_EQ(MushafEditionSwitch::page(MushafAyahKey(2, 143), next, 5), 5);
    // The fallback is clamped to the new edition: 0 becomes 1, and 9999 becomes its last page.
    EXPECT_EQ(MushafEditionSwitch::page(std::nullopt, next, 0), 1);
    EXPECT_EQ(MushafEditionSwitch::page(std::nullopt, next, 9999), pageCount);

    FaultyMushafStore sample(sampleMushafDataset());
    EXPECT_EQ(MushafEditionSwitch::page(std::nullopt, sample, 610), 3);
    sample.failing = {FaultyMushafStore::Operation::pageNumber};
    // A failing lookup is treated like an ayah without a page and gives the fallback.
    EXPECT_EQ(MushafEditionSwitch::page(MushafAyahKey(2, 1), sample, 2), 2);
    sample.failing = {FaultyMushafStore::Operation::pageCount};
    // Without a readable count there is no upper bound to clamp to, and the result is page 1. An
    // anchor still resolves, because its page comes from the lookup and not from the count.
    EXPECT_EQ(MushafEditionSwitch::page(std::nullopt, sample, 610), 1);
    EXPECT_EQ(MushafEditionSwitch::page(MushafAyahKey(2, 6), sample, 610), 3);
}

// Shares one store and one loaded table of contents among its tests, which saves building and
// loading the full dataset for each of them.
class ReadingDestinationResolverTest : public testing::Test {
protected:
    // Runs once before the first test of the suite. The suite owns both objects through raw
    // pointers and frees them in TearDownTestSuite().
    static void SetUpTestSuite() {
        store_ = new FaultyMushafStore(pagedTableOfContentsDataset());
        contents_ = new TableOfContents(TableOfContents::load(*store_));
    }
    static void TearDownTestSuite() {
        delete contents_;
        delete store_;
    }
    // The failing set is shared state too; left in place, it would make lookups fail in whichever
    // test runs next.
    void TearDown() override { store_->failing.clear(); }

    static FaultyMushafStore* store_;
    static TableOfContents* contents_;
};

FaultyMushafStore* ReadingDestinationResolverTest::store_ = nullptr;
TableOfContents* ReadingDestinationResolverTest::contents_ = nullptr;

TEST_F(ReadingDestinationResolverTest, ResolvesTypedReferencesAyahFirst) {
    using Kind = ReadingDestination::Kind;
    struct Case {
        QString text;
        ReadingDestination destination;
    };
    // A surah with an ayah gives the ayah's own page, 22 for 2:142, while a surah alone gives its
    // start page and no ayah. The number 36 and the name yasin must agree on page 440.
    const Case cases[] = {
        {QStringLiteral("2:142"), {Kind::ayah, 22, MushafAyahKey(2, 142), 2}},
        {QStringLiteral(" QS 2.142\n"), {Kind::ayah, 22, MushafAyahKey(2, 142), 2}},
        {QStringLiteral("al baqarah 142"), {Kind::ayah, 22, MushafAyahKey(2, 142), 2}},
        {QStringLiteral("al baqarah"), {Kind::surah, 2, std::nullopt, 2}},
        {QStringLiteral("yasin"), {Kind::surah, 440, std::nullopt, 36}},
        {QStringLiteral("36"), {Kind::surah, 440, std::nullopt, 36}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text.toStdString());
        EXPECT_EQ(ReadingDestinationResolver::resolve(test.text, *contents_, *store_), test.destination);
    }
}

TEST_F(ReadingDestinationResolverTest, ThrowsOnlyItsOwnErrors) {
    using Kind = ReadingDestinationError::Kind;
    // Returns nullopt when the text resolves. Just ReadingDestinationError is caught, so an
    // exception of another type escapes and fails the test.
    const auto errorOf = [&](const QString& text) -> std::optional<Kind> {
        try {
            ReadingDestinationResolver::resolve(text, *contents_, *store_);
        } catch (const ReadingDestinationError& error) {
            return error.kind;
        }
        return std::nullopt;
    };
    EXPECT_EQ(errorOf(QStringLiteral(" \n\t ")), Kind::emptyReference);
    EXPECT_EQ(errorOf(QStringLiteral("zzqx wvvq")), Kind::unrecognizedReference);
    // A megabyte pasted into a reference field names nothing (and is not read through); white space around a
    // reference is no part of it.
    EXPECT_EQ(errorOf(QStringLiteral("al baqarah ").repeated(100'000)), Kind::unrecognizedReference);
    EXPECT_EQ(errorOf(QString(500'000, QLatin1Char(' ')) + QStringLiteral("2:142") +
                      QString(500'000, QLatin1Char('\n'))),
              std::nullopt);
    // The store places no word of 2:255.
    EXPECT_EQ(errorOf(QStringLiteral("2:255")), Kind::pageUnavailable);
    // 2:142 has a page, so this failure comes from the lookup itself. The store's error must reach
    // the caller as pageUnavailable, just like an ayah that isn't placed.
    store_->failing = {FaultyMushafStore::Operation::pageNumber};
    EXPECT_EQ(errorOf(QStringLiteral("2:142")), Kind::pageUnavailable);
    try {
        ReadingDestinationResolver::ayah(MushafAyahKey(2, 142), *store_);
        // Without this line the test would pass when nothing is thrown, since the check sits in
        // the catch block.
        ADD_FAILURE() << "a failing store gives a page";
    } catch (const ReadingDestinationError& error) {
        EXPECT_EQ(error.kind, Kind::pageUnavailable);
    }
}

TEST_F(ReadingDestinationResolverTest, ResolvesSurahNumbersAndTheLastReadPosition) {
    using Kind = ReadingDestination::Kind;
    EXPECT_EQ(ReadingDestinationResolver::surah(4, *contents_), (ReadingDestination{Kind::surah, 76, {}, 4}));
    // An unknown surah number gives an empty result, whereas a missing last read throws below, so
    // callers handle the two differently.
    EXPECT_EQ(ReadingDestinationResolver::surah(115, *contents_), std::nullopt);
    EXPECT_EQ(ReadingDestinationResolver::ayah(MushafAyahKey(114, 6), *store_),
              (ReadingDestination{Kind::ayah, 604, MushafAyahKey(114, 6), 114}));

    EXPECT_THROW(ReadingDestinationResolver::lastRead(std::nullopt), ReadingDestinationError);
    // The surah number is derived from the ayah, so a record with a page alone leaves both empty.
    EXPECT_EQ(ReadingDestinationResolver::lastRead(LastReadPosition(7)),
              (ReadingDestination{Kind::lastRead, 7, std::nullopt, std::nullopt}));
    // The stored page is kept even where the ayah lies elsewhere.
    EXPECT_EQ(ReadingDestinationResolver::lastRead(lastReadAt(50, MushafAyahKey(2, 255))),
              (ReadingDestination{Kind::lastRead, 50, MushafAyahKey(2, 255), 2}));
}

TEST(SurahSpotlightIdentifierTest, FormsAndParsesIdentifiersStrictly) {
    const QString prefix = QStringLiteral("com.brenmoor.tarvilo.surah.");
    EXPECT_EQ(SurahSpotlightIdentifier::prefix, prefix);
    EXPECT_EQ(SurahSpotlightIdentifier::identifier(2), prefix + u'2');
    EXPECT_EQ(SurahSpotlightIdentifier::identifier(114), prefix + QStringLiteral("114"));
    struct Case {
        QString identifier;
        std::optional<qint64> surah;
    };
    // Digits with an optional plus sign are accepted if the value lies between 1 and 114, so 007
    // and +7 both mean 7. Spaces, other scripts' digits and a prefix in capitals are refused. The
    // two long numbers guard against overflow: 18446744073709551617 is 2^64 + 1, which would wrap
    // to a valid 1, and 9223372036854775808 is one more than qint64 can hold.
    const Case cases[] = {
        {prefix + QStringLiteral("1"), 1},
        {prefix + QStringLiteral("114"), 114},
        {prefix + QStringLiteral("007"), 7},
        {prefix + QStringLiteral("+7"), 7},
        {prefix + QStringLiteral("115"), std::nullopt},
        {prefix + QStringLiteral("0"), std::nullopt},
        {prefix + QStringLiteral("-2"), std::nullopt},
        {prefix, std::nullopt},
        {prefix + QStringLiteral("2a"), std::nullopt},
        {prefix + QStringLiteral(" 2"), std::nullopt},
        {prefix + QStringLiteral("2 "), std::nullopt},
        {prefix + QStringLiteral("+"), std::nullopt},
        {prefix + QStringLiteral("٢"), std::nullopt},
        {prefix + QStringLiteral("18446744073709551617"), std::nullopt},
        {prefix + QStringLiteral("9223372036854775808"), std::nullopt},
        {QStringLiteral("com.brenmoor.tarvilo.ayah.2"), std::nullopt},
        {QStringLiteral("COM.BRENMOOR.TARVILO.SURAH.2"), std::nullopt},
        {QStringLiteral("2"), std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.identifier.toStdString());
        EXPECT_EQ(SurahSpotlightIdentifier::surah(test.identifier), test.surah);
    }
    // Each formed identifier has to parse back to its own number, over the whole range of surahs.
    for (qint64 surah = 1; surah <= 114; ++surah) {
        EXPECT_EQ(SurahSpotlightIdentifier::surah(SurahSpotlightIdentifier::identifier(surah)), surah);
    }
}

} // namespace
