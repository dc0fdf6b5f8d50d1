/*
 * Checks the value types of the translation data: the raw keys and JSON form of
 * IndonesianTranslation, the decoding of a service list entry into RemoteTranslation, and the
 * attribution line of InstalledTranslation. Unknown input is treated in two ways. An unrecognised
 * key gives std::nullopt, while a malformed list entry throws QuranEncError.
 */
#include "data/translation/IndonesianTranslation.h"
#include "data/translation/InstalledTranslation.h"
#include "data/translation/QuranEncError.h"
#include "data/translation/RemoteTranslation.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace Qt::StringLiterals;

namespace {

TEST(IndonesianTranslationTest, RawValueIsTheExactServiceKey) {
    struct Case {
        const char* raw;
        std::optional<IndonesianTranslation> expected;
    };
    // The match is exact: a capital letter, a trailing space, an enumerator's own name or an empty
    // string gives no translation.
    const Case cases[] = {
        {"indonesian_affairs", IndonesianTranslation::kemenag},
        {"indonesian_sabiq", IndonesianTranslation::sabiq},
        {"indonesian_complex", IndonesianTranslation::kompleksRajaFahd},
        {"Indonesian_complex", std::nullopt},
        {"indonesian_complex ", std::nullopt},
        {"kompleksRajaFahd", std::nullopt},
        {"kemenag", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IndonesianTranslation::fromRawValue(QString::fromUtf8(c.raw)), c.expected) << c.raw;
    }
    // The order matters, not just the content, because the vectors are compared element by
    // element.
    EXPECT_EQ(
        IndonesianTranslation::allCases(),
        (std::vector<IndonesianTranslation>{IndonesianTranslation::kemenag, IndonesianTranslation::sabiq,
                                            IndonesianTranslation::kompleksRajaFahd}));
}

TEST(IndonesianTranslationTest, JsonFormIsTheRawValueString) {
    EXPECT_EQ(IndonesianTranslation(IndonesianTranslation::sabiq).toJson(),
              QJsonValue(u"indonesian_sabiq"_s));
    EXPECT_EQ(IndonesianTranslation::fromJson(QJsonValue(u"indonesian_affairs"_s)),
              IndonesianTranslation::kemenag);
    EXPECT_EQ(IndonesianTranslation::fromJson(QJsonValue(u"kemenag"_s)), std::nullopt);
    // Values that are not strings, a number or null, also give std::nullopt instead of throwing.
    EXPECT_EQ(IndonesianTranslation::fromJson(QJsonValue(1)), std::nullopt);
    EXPECT_EQ(IndonesianTranslation::fromJson(QJsonValue()), std::nullopt);
}

// A complete entry that the refusal cases alter one key at a time. Its direction key has no
// counterpart in RemoteTranslation, so decoding it also shows that extra keys are ignored.
QJsonObject validEntry() {
    return QJsonDocument::fromJson(
               R"({"key": "indonesian_sabiq", "version": "1.0.3", "title": "Terjemahan Sabiq",
        "description": "Diterjemahkan oleh tim", "language_iso_code": "id", "last_update": 1717171717,
        "direction": "ltr"})")
        .object();
}

TEST(RemoteTranslationTest, DecodesAnEntryAndIgnoresOtherKeys) {
    const RemoteTranslation expected{
        u"indonesian_sabiq"_s,      u"id"_s, u"1.0.3"_s, 1717171717, u"Terjemahan Sabiq"_s,
        u"Diterjemahkan oleh tim"_s};
    EXPECT_EQ(RemoteTranslation::fromJson(validEntry()), expected);
}

TEST(RemoteTranslationTest, RefusesMissingKeysAndOtherJsonTypes) {
    struct Case {
        const char* name;
        QJsonValue entry;
    };
    // insert replaces the value of an existing key, so the entry differs from a valid one in that
    // key alone.
    auto with = [](const char* key, QJsonValue value) {
        QJsonObject entry = validEntry();
        entry.insert(QString::fromUtf8(key), value);
        return entry;
    };
    auto without = [](const char* key) {
        QJsonObject entry = validEntry();
        entry.remove(QString::fromUtf8(key));
        return entry;
    };
    // Types are not converted: the digits 1717171717 in a string are no number, and 1.5 is refused
    // rather than rounded. A key set to null is refused like a missing one.
    const Case cases[] = {
        {"last_update as a string", with("last_update", u"1717171717"_s)},
        {"last_update with a fraction", with("last_update", 1.5)},
        {"last_update null", with("last_update", QJsonValue())},
        {"version as a number", with("version", 1.0)},
        {"key as a number", with("key", 7)},
        {"language code as a boolean", with("language_iso_code", true)},
        {"no description", without("description")},
        {"no title", without("title")},
        {"no last_update", without("last_update")},
        {"not an object", QJsonValue(u"indonesian_sabiq"_s)},
    };
    for (const Case& c : cases) {
        try {
            RemoteTranslation::fromJson(c.entry);
            ADD_FAILURE() << c.name << " decoded";
        } catch (const QuranEncError& error) {
            EXPECT_EQ(error.kind, QuranEncError::Kind::malformedResponse) << c.name;
            // The detail has to start with the list prefix, which tells where decoding failed; the
            // rest of the text is left open.
            EXPECT_TRUE(error.detail.startsWith(u"list: "_s)) << c.name;
        }
    }
}

TEST(InstalledTranslationTest, AttributionJoinsTitleServiceAndVersion) {
    InstalledTranslation translation{u"indonesian_sabiq"_s, u"id"_s, u"Terjemahan Sabiq"_s, u"1.2"_s, 0, {}};
    EXPECT_EQ(translation.attribution(), u"Terjemahan Sabiq \u00B7 QuranEnc \u00B7 v1.2"_s);
    // An empty title is not dropped along with its separator, so the line then begins with a space
    // and the dot.
    translation.title.clear();
    EXPECT_EQ(translation.attribution(), u" \u00B7 QuranEnc \u00B7 v1.2"_s);
}

} // namespace
