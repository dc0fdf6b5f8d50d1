/*
 * Pins the text form of widget links and the destination a link opens. A link is turned into a URL
 * and back, then a table of URLs goes through the parser, and the last test hands links, a last
 * read position and a store to the resolver, comparing either the destination or the kind of the
 * thrown error. Range checks are split between the two stages: the parser refuses a surah outside
 * 1 to 114 or an ayah below 1, while an ayah past its surah's end still parses and fails when it
 * is resolved.
 */
#include "reader/navigation/ReadingDestinationResolver.h"
#include "reader/widget/WidgetLink.h"
#include "support/FaultyMushafStore.h"
#include "support/TableOfContentsDataset.h"

#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace tarvilo {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// WidgetLink; with it, a failed comparison prints the URL instead of raw bytes.
void PrintTo(const WidgetLink& link, std::ostream* out) {
    *out << link.url().toString().toStdString();
}

} // namespace tarvilo

namespace {

using Kind = ReadingDestinationError::Kind;

TEST(WidgetLinkTest, EveryLinkRoundTripsThroughItsURL) {
    EXPECT_EQ(WidgetLink::continueReading().url().toString(), QStringLiteral("tarvilo://continue"));
    EXPECT_EQ(WidgetLink::ayah(2, 255).url().toString(), QStringLiteral("tarvilo://ayah/2/255"));
    EXPECT_EQ(WidgetLink::fromURL(WidgetLink::continueReading().url()), WidgetLink::continueReading());
    // The ayah cycles through 1 to 7: surah 6 gives 7 and surah 7 gives 1. Surah 108 is paired
    // with ayah 4 although it has three ayahs, so the round trip must not depend on the ayah
    // existing.
    for (qint64 surah = 1; surah <= 114; ++surah) {
        const WidgetLink link = WidgetLink::ayah(surah, 1 + surah % 7);
        EXPECT_EQ(WidgetLink::fromURL(link.url()), link) << surah;
    }
}

TEST(WidgetLinkTest, ParsesOnlyTheTwoFormsOfTheScheme) {
    struct Case {
        const char* url;
        std::optional<WidgetLink> link;
    };
    const std::optional<WidgetLink> none;
    // Scheme and host match in either case, a trailing or doubled slash is tolerated, and a query
    // or fragment is ignored. Numbers are read by value, so +2/007 is 2:7, and
    // 9223372036854775807, the largest qint64, still parses while one more does not. An encoded
    // space before the digits or a non-ASCII digit is refused.
    const Case cases[] = {
        {"tarvilo://continue", WidgetLink::continueReading()},
        {"tarvilo://continue/", WidgetLink::continueReading()},
        {"TARVILO://CONTINUE", WidgetLink::continueReading()},
        {"tarvilo://continue?from=widget#top", WidgetLink::continueReading()},
        {"tarvilo://continue/x", none},
        {"tarvilo:continue", none},
        {"tarvilo://", none},
        {"tarvilo://ayah/2/255", WidgetLink::ayah(2, 255)},
        {"TARVILO://AYAH/2/255", WidgetLink::ayah(2, 255)},
        {"Tarvilo://ayah/2/255/", WidgetLink::ayah(2, 255)},
        {"tarvilo://ayah//2//255", WidgetLink::ayah(2, 255)},
        {"tarvilo://ayah/+2/007", WidgetLink::ayah(2, 7)},
        {"tarvilo://ayah/1/8", WidgetLink::ayah(1, 8)},
        {"tarvilo://ayah/114/9223372036854775807", WidgetLink::ayah(114, 9223372036854775807LL)},
        {"tarvilo://ayah/1/9223372036854775808", none},
        {"tarvilo://ayah/0/1", none},
        {"tarvilo://ayah/115/1", none},
        {"tarvilo://ayah/2/0", none},
        {"tarvilo://ayah/2/-3", none},
        {"tarvilo://ayah/2/x", none},
        {"tarvilo://ayah/2/2.5", none},
        {"tarvilo://ayah/2/%20255", none},
        {"tarvilo://ayah/2/\xd9\xa2", none}, // an Arabic-Indic digit
        {"tarvilo://ayah/2", none},
        {"tarvilo://ayah/2/255/1", none},
        {"tarvilo://surah/2", none},
        {"https://ayah/2/255", none},
        {"other://continue", none},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(WidgetLink::fromURL(QUrl(QString::fromUtf8(test.url))), test.link) << test.url;
    }
}

TEST(WidgetLinkTest, RefusesOverlongURLs) {
    // The padding is zeros because leading zeros do not change a number: without the length limit
    // this URL would mean ayah 1, so the refusal can come from the length alone.
    const QString padding(WidgetLink::maximumLength, QLatin1Char('0'));
    EXPECT_EQ(WidgetLink::fromURL(QUrl(QStringLiteral("tarvilo://ayah/2/") + padding + QStringLiteral("1"))),
              std::nullopt);
    // The query is otherwise ignored, yet it counts towards the length.
    EXPECT_EQ(WidgetLink::fromURL(QUrl(QStringLiteral("tarvilo://continue?") + padding)), std::nullopt);
}

TEST(WidgetLinkTest, ResolvesToReadingDestinations) {
    FaultyMushafStore store(pagedTableOfContentsDataset());
    const LastReadPosition onPage50(50, std::nullopt, std::nullopt);
    const LastReadPosition withAyah(49, MushafAyahKey(2, 286), LastReadSource::wordTap);

    // Without an ayah in the position, the last two values of the destination stay empty; with
    // 2:286 both are filled.
    EXPECT_EQ(ReadingDestinationResolver::destination(WidgetLink::continueReading(), onPage50, store),
              (ReadingDestination{ReadingDestination::Kind::lastRead, 50, std::nullopt, std::nullopt}));
    EXPECT_EQ(ReadingDestinationResolver::destination(WidgetLink::continueReading(), withAyah, store),
              (ReadingDestination{ReadingDestination::Kind::lastRead, 49, MushafAyahKey(2, 286), 2}));
    // No position is given here, so page 49 has to come from the store.
    EXPECT_EQ(ReadingDestinationResolver::destination(WidgetLink::ayah(2, 286), std::nullopt, store),
              (ReadingDestination{ReadingDestination::Kind::ayah, 49, MushafAyahKey(2, 286), 2}));

    struct Failure {
        const char* name;
        WidgetLink link;
        bool storeFails;
        Kind kind;
    };
    const Failure failures[] = {
        {"continue without a position", WidgetLink::continueReading(), false, Kind::noLastRead},
        {"ayah past the surah's end", WidgetLink::ayah(2, 300), false, Kind::pageUnavailable},
        {"store failure", WidgetLink::ayah(2, 286), true, Kind::pageUnavailable},
    };
    for (const Failure& test : failures) {
        SCOPED_TRACE(test.name);
        // The store is shared by the cases, so a failure switched on for one must be cleared
        // before the next.
        store.failing.clear();
        if (test.storeFails) {
            store.failing.insert(FaultyMushafStore::Operation::pageNumber);
        }
        try {
            ReadingDestinationResolver::destination(test.link, std::nullopt, store);
            // Reached when nothing was thrown. ADD_FAILURE records the failure and lets the loop
            // go on to the remaining cases.
            ADD_FAILURE() << "no error";
        } catch (const ReadingDestinationError& error) {
            EXPECT_EQ(error.kind, test.kind);
        }
    }
}

} // namespace
