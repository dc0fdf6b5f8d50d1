/*
 * Checks that an ayah is identified by its surah and ayah numbers alone, as a value that can be
 * compared, ordered, hashed and turned into JSON and back. Decoding asks for two whole numbers but
 * not for an ayah that exists: surah 0 and ayah -1 both pass.
 */
#include "data/mushaf/MushafModels.h"
#include "reader/navigation/MushafAyahKey.h"

#include <QHash>
#include <QJsonDocument>
#include <gtest/gtest.h>
#include <unordered_set>

using namespace tarvilo;

namespace {

// Text that does not hold a JSON object ends up as an empty object here, so values of other kinds
// have to be passed to fromJson directly.
std::optional<MushafAyahKey> decode(const char* json) {
    return MushafAyahKey::fromJson(QJsonDocument::fromJson(json).object());
}

TEST(MushafAyahKeyTest, WordGivesItsAyahWhateverPageOrEdition) {
    MushafWord first;
    first.id = 2;
    first.surah = 2;
    first.ayah = 255;
    first.position = 1;
    MushafWord later = first;
    later.id = 99;
    later.position = 7;
    EXPECT_EQ(MushafAyahKey(first), MushafAyahKey(2, 255));
    EXPECT_EQ(MushafAyahKey(later), MushafAyahKey(2, 255));
}

TEST(MushafAyahKeyTest, EqualityHashingAndOrderUseBothNumbers) {
    const MushafAyahKey a(2, 255);
    const MushafAyahKey b(255, 2);
    EXPECT_NE(a, b);
    EXPECT_LT(a, b);
    // With equal surahs the ayah decides, and by number: 7 comes before 255, though as text it
    // would come after.
    EXPECT_LT(MushafAyahKey(2, 7), MushafAyahKey(2, 255));
    // The third key repeats the first, so two remain. The standard set and the Qt set look up
    // their hash functions differently, so both are tried.
    std::unordered_set<MushafAyahKey> keys{a, b, MushafAyahKey(2, 255)};
    EXPECT_EQ(keys.size(), 2u);
    QSet<MushafAyahKey> qtKeys{a, b, MushafAyahKey(2, 255)};
    EXPECT_EQ(qtKeys.size(), 2);
}

TEST(MushafAyahKeyTest, EncodesAsObjectAndDecodesItBack) {
    const MushafAyahKey key(2, 255);
    const QByteArray json = QJsonDocument(key.toJson()).toJson(QJsonDocument::Compact);
    EXPECT_EQ(QJsonDocument::fromJson(json).object(),
              QJsonDocument::fromJson(R"({"surah":2,"ayah":255})").object());
    EXPECT_EQ(MushafAyahKey::fromJson(key.toJson()), key);
    // This is 2^53 + 1, which no double holds exactly. It comes back unchanged only if it stays an
    // integer all the way through the JSON text.
    const MushafAyahKey large(Q_INT64_C(9007199254740993), -1);
    EXPECT_EQ(
        MushafAyahKey::fromJson(QJsonDocument::fromJson(QJsonDocument(large.toJson()).toJson()).object()),
        large);
}

TEST(MushafAyahKeyTest, DecodingNeedsBothIntegers) {
    struct Case {
        const char* json;
        std::optional<MushafAyahKey> expected;
    };
    // 2.0 is whole and counts as 2; 2.5 is not, and 1e300 lies far beyond 64 bits. Text, null and
    // true are not converted to numbers.
    const Case cases[] = {
        {R"({"surah":2,"ayah":255})", MushafAyahKey(2, 255)},
        {R"({"ayah":255,"surah":2,"page":42})", MushafAyahKey(2, 255)},
        {R"({"surah":0,"ayah":1})", MushafAyahKey(0, 1)},
        {R"({"surah":2.0,"ayah":255})", MushafAyahKey(2, 255)},
        {R"({"surah":2})", std::nullopt},
        {R"({"ayah":255})", std::nullopt},
        {R"({"surah":"2","ayah":255})", std::nullopt},
        {R"({"surah":2,"ayah":2.5})", std::nullopt},
        {R"({"surah":2,"ayah":null})", std::nullopt},
        {R"({"surah":true,"ayah":1})", std::nullopt},
        {R"({"surah":2,"ayah":1e300})", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(decode(c.json), c.expected);
    }
    EXPECT_EQ(MushafAyahKey::fromJson(QJsonValue(QStringLiteral("2:255"))), std::nullopt);
    EXPECT_EQ(MushafAyahKey::fromJson(QJsonValue()), std::nullopt);
}

} // namespace
