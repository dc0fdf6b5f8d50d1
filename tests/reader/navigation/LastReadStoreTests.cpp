/*
 * Checks how the last reading position goes into user defaults as JSON bytes under a key and comes
 * back. Saving replaces the whole value, and a field of the wrong kind makes the load give no
 * position instead of being skipped. The store tests make their own FakeUserDefaults, so nothing
 * carries over between them.
 */
#include "reader/navigation/LastReadStore.h"
#include "support/FakeUserDefaults.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

// Parses the stored bytes so that a comparison does not depend on the order of the JSON keys. A
// key without data gives an empty object, which then simply differs from the expected one.
QJsonObject storedObject(const FakeUserDefaults& defaults, const QString& key) {
    return QJsonDocument::fromJson(defaults.data(key).value_or(QByteArray())).object();
}

TEST(LastReadPositionTest, KeepsASourceOnlyWithAnAyah) {
    // The constructor drops a source that comes without an ayah. The field itself stays writable,
    // which the test of damaged values uses.
    EXPECT_EQ(LastReadPosition(5, std::nullopt, LastReadSource::audio).source, std::nullopt);
    const LastReadPosition withAyah(5, MushafAyahKey(2, 255), LastReadSource::audio);
    EXPECT_EQ(withAyah.source, LastReadSource::audio);
    EXPECT_NE(withAyah, LastReadPosition(5, MushafAyahKey(2, 255), LastReadSource::wordTap));
    EXPECT_NE(withAyah, LastReadPosition(5));
}

TEST(LastReadStoreTest, SavesOnlyTheFieldsThatAreSetAndLoadsThemBack) {
    auto defaults = std::make_shared<FakeUserDefaults>();
    const LastReadStore store(defaults);
    EXPECT_EQ(store.key, QStringLiteral("reading.lastRead.v1"));
    EXPECT_EQ(store.load(), std::nullopt);

    const LastReadPosition full(50, MushafAyahKey(2, 255), LastReadSource::audio);
    store.save(full);
    EXPECT_EQ(
        storedObject(*defaults, store.key),
        QJsonDocument::fromJson(R"({"page":50,"ayah":{"surah":2,"ayah":255},"source":"audio"})").object());
    EXPECT_EQ(store.load(), full);

    // Saving a page alone over a full position must leave no old ayah or source behind. A single
    // field has no key order, so the bytes can be compared directly.
    store.save(LastReadPosition(7));
    EXPECT_EQ(defaults->data(store.key), QByteArray(R"({"page":7})"));
    EXPECT_EQ(store.load(), LastReadPosition(7));
}

TEST(LastReadStoreTest, ReadsDamagedOrForeignValuesAsNoPosition) {
    struct Case {
        const char* name;
        QVariant stored;
        std::optional<LastReadPosition> loaded;
    };
    // Set through the field, since the constructor would drop it. Loading keeps such a source, so
    // the expected value needs it too.
    LastReadPosition sourceWithoutAyah(9);
    sourceWithoutAyah.source = LastReadSource::wordTap;
    // Only a byte array counts as stored JSON: the same text held as a string is refused. The page
    // must be a whole number, a null reads like a missing field, and an extra key is ignored.
    const Case cases[] = {
        {"no page", QByteArray(R"({"ayah":{"surah":2,"ayah":255}})"), std::nullopt},
        {"page as text", QByteArray(R"({"page":"7"})"), std::nullopt},
        {"fractional page", QByteArray(R"({"page":7.5})"), std::nullopt},
        {"unknown source", QByteArray(R"({"page":7,"ayah":{"surah":2,"ayah":1},"source":"tap"})"),
         std::nullopt},
        {"ayah without number", QByteArray(R"({"page":7,"ayah":{"surah":2}})"), std::nullopt},
        {"ayah as text", QByteArray(R"({"page":7,"ayah":"2:255"})"), std::nullopt},
        {"not JSON", QByteArray("page=7"), std::nullopt},
        {"JSON array", QByteArray("[7]"), std::nullopt},
        {"a text value", QStringLiteral(R"({"page":7})"), std::nullopt},
        {"an integer value", 7, std::nullopt},
        {"nulls and extra keys", QByteArray(R"({"page":3,"ayah":null,"source":null,"x":1})"),
         LastReadPosition(3)},
        {"source without ayah", QByteArray(R"({"page":9,"source":"wordTap"})"), sourceWithoutAyah},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto defaults = std::make_shared<FakeUserDefaults>();
        // Written under the key that a store uses when it is given none.
        defaults->setValue(LastReadStore::defaultKey, test.stored);
        EXPECT_EQ(LastReadStore(defaults).load(), test.loaded);
    }
}

TEST(LastReadStoreTest, StoresUnderDifferentKeysDoNotSeeEachOther) {
    auto defaults = std::make_shared<FakeUserDefaults>();
    const LastReadStore first(defaults, QStringLiteral("first"));
    const LastReadStore second(defaults, QStringLiteral("second"));
    first.save(LastReadPosition(12));
    EXPECT_EQ(first.load(), LastReadPosition(12));
    EXPECT_EQ(second.load(), std::nullopt);
}

} // namespace
