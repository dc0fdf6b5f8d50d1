/*
 * Checks that QtUserDefaults keeps values in a settings file and tells byte records from other
 * types. Both tests write through one instance, call sync(), destroy it and read through a second
 * instance on the same path, so the answers have to come from the file.
 */
#include "platform/QtUserDefaults.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

TEST(QtUserDefaultsTest, KeepsBytesAcrossInstancesOnTheSameFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("settings.ini"));
    // Quotes, commas and braces would reveal a storage format that alters the bytes.
    const QByteArray record = R"({"page":50,"ayah":{"surah":2,"ayah":255}})";
    {
        QtUserDefaults defaults(path);
        EXPECT_EQ(defaults.data(QStringLiteral("reading.lastRead.v1")), std::nullopt);
        defaults.setData(QStringLiteral("reading.lastRead.v1"), record);
        defaults.setData(QStringLiteral("reading.preferences.v1"), QByteArray("{}"));
        defaults.sync();
    }
    QtUserDefaults reopened(path);
    EXPECT_EQ(reopened.data(QStringLiteral("reading.lastRead.v1")), record);
    EXPECT_EQ(reopened.data(QStringLiteral("reading.preferences.v1")), QByteArray("{}"));
    reopened.removeValue(QStringLiteral("reading.lastRead.v1"));
    // Asks value() rather than data(), so the key must be gone altogether and not merely hold
    // another type.
    EXPECT_EQ(reopened.value(QStringLiteral("reading.lastRead.v1")), std::nullopt);
}

TEST(QtUserDefaultsTest, ValueOfAnotherTypeIsNoData) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("settings.ini"));
    {
        QtUserDefaults defaults(path);
        defaults.setValue(QStringLiteral("reading.lastRead.v1"), QStringLiteral("{\"page\":3}"));
        defaults.setValue(QStringLiteral("count"), 7);
        defaults.sync();
    }
    QtUserDefaults reopened(path);
    // The string did survive, so the missing data below is due to its type.
    EXPECT_TRUE(reopened.value(QStringLiteral("reading.lastRead.v1")).has_value());
    EXPECT_EQ(reopened.data(QStringLiteral("reading.lastRead.v1")), std::nullopt);
    EXPECT_EQ(reopened.data(QStringLiteral("count")), std::nullopt);
}

} // namespace
