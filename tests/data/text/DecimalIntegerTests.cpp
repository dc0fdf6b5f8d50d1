/*
 * Checks which strings count as a decimal integer, through both the UTF-16 and the UTF-8 overload.
 * One sign and leading zeros are accepted; blanks, other digits and values beyond 64 bits give no
 * value.
 */
#include "data/text/DecimalInteger.h"

#include <gtest/gtest.h>

namespace tarvilo {
namespace {

TEST(DecimalInteger, ReadsOnlyPlainAsciiDecimalsWithin64Bits) {
    struct Case {
        const char16_t* text;
        std::optional<qint64> expected;
    };
    // The lower limit has a magnitude one above the upper limit, so reading the digits as a
    // positive number and negating it afterwards would overflow on that row.
    const Case cases[] = {
        {u"7", 7},
        {u"0042", 42},
        {u"+7", 7},
        {u"-1", -1},
        {u"9223372036854775807", std::numeric_limits<qint64>::max()},
        {u"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {u"9223372036854775808", std::nullopt},
        {u"-9223372036854775809", std::nullopt},
        {u"", std::nullopt},
        {u"+", std::nullopt},
        {u"+-1", std::nullopt},
        {u" 7", std::nullopt},
        {u"7 ", std::nullopt},
        {u"\u0667", std::nullopt}, // Arabic-Indic seven
        {u"\uff17", std::nullopt}, // full-width seven
        {u"1.0", std::nullopt},
        {u"0x1f", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decimalInteger(QStringView(c.text)), c.expected)
            << QString::fromUtf16(c.text).toStdString();
        // The same text in UTF-8 reads the same.
        const std::string utf8 = QString::fromUtf16(c.text).toStdString();
        // In UTF-8 the two non-ASCII sevens become several bytes, none of which may pass for a
        // digit.
        EXPECT_EQ(decimalInteger(std::string_view(utf8)), c.expected) << utf8;
    }
}

} // namespace
} // namespace tarvilo
