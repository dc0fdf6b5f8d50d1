/*
 * Checks that a byte count is written in decimal units, where 1 kB is 1000 bytes, with the number
 * signs of the locale passed beside it. A table fixes exact strings; the later checks compare with
 * QLocale and between two languages.
 */
#include "data/settings/StorageFormat.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

TEST(StorageFormatTest, ByteCountsFollowTheLanguagesNumbersInDecimalUnits) {
    struct Case {
        const char* locale;
        qint64 bytes;
        QString expected;
    };
    const Case cases[] = {
        {"en", 0, QStringLiteral("0 bytes")},
        {"en", 69'972'454, QStringLiteral("70.0 MB")},
        {"id", 69'972'454, QStringLiteral("70,0 MB")},
        {"en", 1'500, QStringLiteral("1.5 kB")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(StorageFormat::string(c.bytes, QString::fromLatin1(c.locale)), c.expected);
    }
    // Zero is written with digits in every language, never as a word.
    for (const char* locale : {"id", "en", "ar"}) {
        const QString zero = StorageFormat::string(0, QString::fromLatin1(locale));
        // QLocale supplies the expected digits, so a language with its own sign for zero is held
        // to that sign.
        EXPECT_TRUE(zero.contains(QLocale(QString::fromLatin1(locale)).toString(0))) << zero.toStdString();
    }
    EXPECT_NE(StorageFormat::string(69'972'454, QStringLiteral("ar")),
              StorageFormat::string(69'972'454, QStringLiteral("en")));
}

} // namespace
