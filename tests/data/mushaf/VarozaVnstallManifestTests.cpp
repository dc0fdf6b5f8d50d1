/*
 * Checks the JSON form of VarozaVnstallManifest in both directions: what encoded() writes, what
 * decode() accepts, and which input makes decode() return an empty optional. Two small builders
 * supply a fixed version and date, so a case spells out only the members it is about. Rejection
 * cases sit in a table of full documents, followed by near-identical ones that must decode, which
 * shows that the refusals come from the bad value and not from the shared text. The remaining
 * tests cover the date's independence from the local time zone, the file name derived for a font,
 * and the sum of font sizes.
 */
#include "data/mushaf/VarozaVnstallManifest.h"
#include "support/MushafDataFixtures.h"
#include "support/ScopedTimeZone.h"

#include <QTimeZone>
#include <gtest/gtest.h>
#include <limits>

using namespace tarvilo;

namespace {

using Font = VarozaVnstallManifest::Font;

// The prefix ends in a comma, so `members` must hold at least one JSON member; an empty string
// would leave a trailing comma and make the text invalid JSON. Cases that vary the version or the
// date can't use this helper, because both are fixed here.
QByteArray manifestJson(const char* members) {
    return QByteArray(R"({"version": 2, "installedAt": "2024-03-01T08:30:15Z", )") + members + "}";
}

/// A manifest with one single font whose "fileName" member is the JSON text `fileName`.
QByteArray singleFont(const char* fileName) {
    // The temporary byte array lives until the end of the full expression, so the pointer from
    // constData() stays valid while manifestJson copies the text.
    return manifestJson(
        (QByteArray(R"("fonts": [{"page": 0, "size": 1, "sha256": "ab", "fileName": )") + fileName + "}]")
            .constData());
}

TEST(VarozaVnstallManifestTest, EncodesSortedAndDecodesBack) {
    VarozaVnstallManifest manifest = test::sampleManifest(MushafLayoutEdition::indopak15);
    // The font with a file name has to come first. The order check below looks at the first
    // occurrence of each key, and with the per-page font in front, "page" would be found before
    // "fileName".
    manifest.fonts = {{Font::singleFontPage, 5'000'000, QString(64, QLatin1Char('f')),
                       QStringLiteral("KFGQPCNastaleeq-Regular.ttf")},
                      {3, 10, QString(64, QLatin1Char('0')), std::nullopt}};
    const QByteArray text = manifest.encoded();

    // Keys are expected in alphabetical order at each level, so the four font members appear
    // between "fonts" and "installedAt". The quotes are part of the search text, so only whole
    // strings match.
    const QList<QByteArray> order{"\"edition\"", "\"fonts\"", "\"fileName\"",    "\"page\"",
                                  "\"sha256\"",  "\"size\"",  "\"installedAt\"", "\"version\""};
    // Starting at -1 lets a key at position 0 pass, while a missing key still fails, since indexOf
    // then returns -1, which is not greater than any earlier position.
    qsizetype previous = -1;
    for (const QByteArray& key : order) {
        const qsizetype at = text.indexOf(key);
        EXPECT_GT(at, previous) << key.toStdString() << " in " << text.toStdString();
        previous = at;
    }
    EXPECT_TRUE(text.contains("\"installedAt\": \"2024-03-01T08:30:15Z\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("\"version\": 2"));
    EXPECT_TRUE(text.contains('\n'));
    // A per-page font writes no file name.
    EXPECT_EQ(text.count("\"fileName\""), 1);

    EXPECT_EQ(VarozaVnstallManifest::decode(text), manifest);

    // An installation time given in another zone is written as the same moment in UTC.
    manifest.installedAt = QDateTime(QDate(2024, 3, 1), QTime(15, 30, 15), QTimeZone(7 * 3600));
    // 15:30:15 at seven hours ahead of UTC is 08:30:15 UTC, the same text as before the change.
    EXPECT_TRUE(manifest.encoded().contains("2024-03-01T08:30:15Z"));
}

// Covers the tolerant side of decode(): leading white space, members in any order, and unknown
// members such as "extra" and "note" are accepted. A version 1 text without an edition is read as
// madinah1405.
TEST(VarozaVnstallManifestTest, ReadsVersionOneWithoutEditionAndAnyLayout) {
    const auto manifest = VarozaVnstallManifest::decode(
        "  {\"fonts\":[{\"size\":7,\"sha256\":\"ab\",\"page\":12, \"extra\": true}],\n"
        "\"installedAt\":\"2020-01-31T23:59:59Z\",\"version\":1, \"note\": {\"x\": []}}");
    // ASSERT ends the test here on failure; the lines below dereference the optional, which must
    // not happen when it is empty.
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->version, 1);
    EXPECT_EQ(manifest->edition, MushafLayoutEdition::madinah1405);
    EXPECT_EQ(manifest->installedAt, QDateTime(QDate(2020, 1, 31), QTime(23, 59, 59), QTimeZone::utc()));
    ASSERT_EQ(manifest->fonts.size(), 1u);
    EXPECT_EQ(manifest->fonts[0], (Font{12, 7, QStringLiteral("ab"), std::nullopt}));
    EXPECT_EQ(manifest->fonts[0].resolvedFileName(), QStringLiteral("p12.ttf"));
    EXPECT_EQ(manifest->fontBytes(), 7);

    // An empty font list is valid and sums to 0, unlike a missing "fonts" member, which is
    // rejected. This text also shows that version 2 decodes without an edition.
    const auto empty = VarozaVnstallManifest::decode(manifestJson(R"("fonts": [])"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->fontBytes(), 0);
}

TEST(VarozaVnstallManifestTest, DatesNameTheSameInstantInEveryLocalTimeZone) {
    // Wall-clock times that fall into a daylight-saving gap or a repeated hour of some local zone.
    struct Case {
        const char* text;
        qint64 secondsSince1970;
    };
    const Case cases[] = {
        {"2024-03-31T02:30:00Z", 1711852200}, // gap in Europe/Berlin
        {"2024-03-10T02:15:00Z", 1710036900}, // gap in America/New_York
        {"2024-10-06T02:15:00Z", 1728180900}, // half-hour gap in Australia/Lord_Howe
        {"2024-09-29T02:50:00Z", 1727578200}, // gap in Pacific/Chatham
        {"2024-10-27T02:30:00Z", 1729996200}, // repeated hour in Europe/Berlin
    };
    for (const QByteArray& zone : test::ScopedTimeZone::zones()) {
        // The object needs a name so that it lasts for the whole iteration; an unnamed temporary
        // would be destroyed at the end of this statement, before any date is decoded or encoded.
        const test::ScopedTimeZone local(zone);
        for (const Case& c : cases) {
            const auto manifest = VarozaVnstallManifest::decode(
                QByteArray(R"({"version": 2, "fonts": [], "installedAt": ")") + c.text + "\"}");
            ASSERT_TRUE(manifest) << c.text << " in " << zone.toStdString();
            // Seconds since 1970 identify the instant itself, so a date wrongly read as local time
            // shows up as a shifted number. For example, 02:30:00Z on 2024-03-31 is 9000 seconds
            // after that day's UTC midnight, 1711843200.
            EXPECT_EQ(manifest->installedAt.toSecsSinceEpoch(), c.secondsSince1970)
                << c.text << " in " << zone.toStdString();
            // Encoding runs under the same local zone, so the way back to text is checked for a
            // shift as well.
            EXPECT_TRUE(manifest->encoded().contains(c.text)) << c.text << " in " << zone.toStdString();
        }
    }
}

// Without a file name the result is "p", the page number without padding, and ".ttf"; a given file
// name wins and the page plays no part.
TEST(VarozaVnstallManifestTest, FontNamesAndBytes) {
    EXPECT_EQ((Font{0, 1, {}, std::nullopt}).resolvedFileName(), QStringLiteral("p0.ttf"));
    EXPECT_EQ((Font{604, 1, {}, std::nullopt}).resolvedFileName(), QStringLiteral("p604.ttf"));
    EXPECT_EQ((Font{0, 1, {}, QStringLiteral("a.ttf")}).resolvedFileName(), QStringLiteral("a.ttf"));

    VarozaVnstallManifest manifest;
    manifest.fonts = {{1, 3, {}, {}}, {2, 4, {}, {}}};
    EXPECT_EQ(manifest.fontBytes(), 7);
    // Built in code past the decoder's checks: the sum saturates instead of overflowing.
    manifest.fonts.push_back({3, std::numeric_limits<qint64>::max(), {}, {}});
    // The sizes 3 and 4 already make 7, so adding the largest qint64 would pass the limit, and
    // signed overflow is undefined behaviour in C++.
    EXPECT_EQ(manifest.fontBytes(), std::numeric_limits<qint64>::max());
}

TEST(VarozaVnstallManifestTest, MalformedManifestsDoNotDecode) {
    struct Case {
        const char* name;
        QByteArray json;
    };
    const QByteArray goodFont = R"({"page": 1, "size": 1, "sha256": "ab"})";
    // Dates must have the exact form with whole seconds and a final Z, so even a valid instant
    // written with +07:00 is refused, as are hour 24 and second 60. Sizes must fit in 64 bits
    // singly and in total: 5000000000000000000 fits alone, but two of them exceed
    // 9223372036854775807. A file name must be a non-empty plain name without a directory part;
    // the doubled backslash is JSON escaping for a single one. Edition names are case-sensitive.
    const Case cases[] = {
        {"not JSON", "version: 2"},
        {"truncated", manifestJson(R"("fonts": [)")},
        {"an array", "[]"},
        {"empty", ""},
        {"version text", R"({"version": "2", "installedAt": "2024-03-01T08:30:15Z", "fonts": []})"},
        {"version fraction", R"({"version": 2.5, "installedAt": "2024-03-01T08:30:15Z", "fonts": []})"},
        {"no version", R"({"installedAt": "2024-03-01T08:30:15Z", "fonts": []})"},
        {"no date", R"({"version": 2, "fonts": []})"},
        {"date with offset", R"({"version": 2, "installedAt": "2024-03-01T08:30:15+07:00", "fonts": []})"},
        {"date with fraction", R"({"version": 2, "installedAt": "2024-03-01T08:30:15.250Z", "fonts": []})"},
        {"date without zone", R"({"version": 2, "installedAt": "2024-03-01T08:30:15", "fonts": []})"},
        {"impossible date", R"({"version": 2, "installedAt": "2024-02-30T08:30:15Z", "fonts": []})"},
        {"hour 24", R"({"version": 2, "installedAt": "2024-03-01T24:00:00Z", "fonts": []})"},
        {"second 60", R"({"version": 2, "installedAt": "2024-06-30T23:59:60Z", "fonts": []})"},
        {"date as number", R"({"version": 2, "installedAt": 1709281815, "fonts": []})"},
        {"no fonts", manifestJson(R"("edition": "madinah1405")")},
        {"fonts object", manifestJson(R"("fonts": {})")},
        {"font not object", manifestJson(R"("fonts": [1])")},
        {"font without sha", manifestJson(R"("fonts": [{"page": 1, "size": 1}])")},
        {"font without size", manifestJson(R"("fonts": [{"page": 1, "sha256": "ab"}])")},
        {"negative size", manifestJson(R"("fonts": [{"page": 1, "size": -1, "sha256": "ab"}])")},
        {"negative page", manifestJson(R"("fonts": [{"page": -3, "size": 1, "sha256": "ab"}])")},
        {"size beyond 64 bits", manifestJson(R"("fonts": [{"page": 1, "size": 1e20, "sha256": "ab"}])")},
        {"sizes overflow together",
         manifestJson(R"("fonts": [{"page": 1, "size": 5000000000000000000, "sha256": "ab"},
                                   {"page": 2, "size": 5000000000000000000, "sha256": "ab"}])")},
        {"file name with parent", singleFont(R"("../../evil.ttf")")},
        {"file name dot dot", singleFont(R"("..")")},
        {"file name with slash", singleFont(R"("sub/a.ttf")")},
        {"absolute file name", singleFont(R"("/etc/passwd")")},
        {"file name with backslash", singleFont(R"("..\\a.ttf")")},
        {"empty file name", singleFont(R"("")")},
        {"file name number", singleFont("7")},
        {"unknown edition", manifestJson(R"("fonts": [], "edition": "Madinah1405")")},
        {"edition number", manifestJson(R"("fonts": [], "edition": 1405)")},
    };
    // EXPECT rather than ASSERT lets the loop go on after a failure, and the printed name tells
    // which row decoded by mistake.
    for (const Case& c : cases) {
        EXPECT_EQ(VarozaVnstallManifest::decode(c.json), std::nullopt) << c.name;
    }
    // The same shapes with sound values do decode.
    EXPECT_TRUE(VarozaVnstallManifest::decode(manifestJson(("\"fonts\": [" + goodFont + "]").constData())));
    // Two dots inside a longer name are allowed, so the file name check can't simply refuse any
    // text containing "..".
    EXPECT_TRUE(VarozaVnstallManifest::decode(singleFont(R"("a..b.ttf")")));
    // The largest qint64 is itself a valid size. A double can't hold this number exactly and would
    // round it up to 2^63, just out of range, so the limit has to be handled with care when
    // parsing.
    EXPECT_TRUE(VarozaVnstallManifest::decode(
        manifestJson(R"("fonts": [{"page": 0, "size": 9223372036854775807, "sha256": "ab"}])")));
}

} // namespace
