/*
 * Pins the JSON form of the widget snapshot, the values derived from it, and the calendar
 * arithmetic on day keys. One snapshot with its optional parts filled in is the base: tests encode
 * it, edit its bytes and decode the result. Decoding reacts in two degrees: a missing member or a
 * wrong type rejects the whole document, while a whole number out of range is clamped or drops the
 * part it belongs to. The day tests turn keys into day numbers and instants into keys, with the
 * time zone passed in.
 */
#include "reader/widget/WidgetDay.h"
#include "reader/widget/WidgetSnapshot.h"
#include "support/ScopedTimeZone.h"

#include <gtest/gtest.h>
#include <limits>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

// Just the date and the ayah number vary. Surah 112 and page 604 occur nowhere else in
// fullSnapshot() as surah or page, so tests that edit the encoded bytes can find a daily ayah by
// them.
WidgetSnapshot::DailyAyah dailyAyahFor(const QString& date, qint64 ayah) {
    return {date,
            112,
            ayah,
            QStringLiteral("Al-Ikhlas"),
            604,
            QStringLiteral("قُلْ هُوَ ٱللَّهُ أَحَدٌ"),
            {{604, QStringLiteral("\uFB51"), QStringLiteral("قُلْ")}, {604, QStringLiteral("\uFB52"), QStringLiteral("هُوَ")}},
            QStringLiteral("Katakanlah: \"Dialah Allah, Yang Maha Esa.\""),
            QStringLiteral("Terjemahan Kemenag"),
            QStringLiteral("Kemenag 2019")};
}

// The two days carry ayahs 1 and 2 and the last read ayah is 5, so a search for ayah 1 in the
// encoded bytes lands in the first day.
WidgetSnapshot fullSnapshot() {
    return {WidgetSnapshot::currentVersion,
            ReadingTheme::sepia,
            WidgetSnapshot::LastRead{2, 2, QStringLiteral("Al-Baqarah"), QStringLiteral("البقرة"), 5, 1},
            WidgetSnapshot::Khatam{12, 604, 3},
            {dailyAyahFor(QStringLiteral("2024-03-01"), 1), dailyAyahFor(QStringLiteral("2024-03-02"), 2)}};
}

TEST(WidgetSnapshotTest, EncodesSortedCompactBytesThatDecodeBack) {
    const WidgetSnapshot snapshot = fullSnapshot();
    const QByteArray bytes = snapshot.encoded();
    // Encoding has to be repeatable byte for byte, otherwise comparing bytes could not tell
    // whether a snapshot changed.
    EXPECT_EQ(bytes, snapshot.encoded());
    EXPECT_EQ(WidgetSnapshot::decode(bytes), snapshot);
    EXPECT_FALSE(bytes.contains('\n'));
    EXPECT_FALSE(bytes.contains(' ' + QByteArray(":")));
    // The members of each object, searched from where the object starts.
    const auto order = [&](std::initializer_list<const char*> names, const QByteArray& object = {}) {
        // Without an object the search starts at the first byte. With one it starts at that
        // object's key, which matters because ayah, page and surah also occur in the daily ayahs
        // that come earlier.
        qsizetype last = object.isEmpty() ? -1 : bytes.indexOf("\"" + object + "\":");
        for (const char* name : names) {
            // The quotes and the colon keep surah from matching surahName. A name that is missing
            // or stands too early is not found after the previous one, gives -1 and fails the
            // check below.
            const qsizetype at = bytes.indexOf(QByteArray("\"") + name + "\":", last + 1);
            EXPECT_GT(at, last) << name;
            last = at;
        }
    };
    order({"dailyAyahs", "khatam", "lastRead", "theme", "version"});
    order({"completedCount", "readPages", "totalPages"}, "khatam");
    order({"ayah", "juz", "page", "surah", "surahName", "surahNameArabic"}, "lastRead");
    EXPECT_TRUE(bytes.startsWith(R"({"dailyAyahs":[{"arabicText":)"));
    EXPECT_TRUE(bytes.contains(R"({"glyph":"ﭑ","page":604,"text":"قُلْ"})"));
}

TEST(WidgetSnapshotTest, LeavesAbsentValuesOut) {
    // The day list and the version are written even when nothing is set, because decoding requires
    // both.
    EXPECT_EQ(WidgetSnapshot{}.encoded(), QByteArray(R"({"dailyAyahs":[],"version":1})"));
    WidgetSnapshot snapshot = fullSnapshot();
    snapshot.lastRead->ayah.reset();
    snapshot.lastRead->juz.reset();
    // With an ayah or a juz present, either would sort before page, so page directly after the
    // brace shows that both are gone.
    EXPECT_TRUE(snapshot.encoded().contains(R"("lastRead":{"page":2,"surah":2,"surahName")"));
    EXPECT_EQ(WidgetSnapshot::decode(snapshot.encoded()), snapshot);
}

TEST(WidgetSnapshotTest, DecodesOnlyWellFormedDocumentsOfVersionOne) {
    // A complete daily ayah. Cases below damage one member of it at a time, so a rejection can be
    // put down to that member.
    const QByteArray daily = R"({"date":"2024-03-01","surah":1,"ayah":1,"surahName":"A","page":1,"arabicText":"x",)"
                             R"("words":[{"page":1,"glyph":"g","text":"t"}],"translation":"t","translator":"T",)"
                             R"("attribution":"a"})";
    struct Case {
        QByteArray json;
        bool decodes;
    };
    // Null counts as absent for the optional parts and unknown members are ignored, but dailyAyahs
    // may be neither null nor missing. The version must be the number 1, not "1" or 1.0000001, and
    // theme names are case-sensitive. A fraction such as 1.5, or 1e30, which no qint64 can hold,
    // is a wrong type and fails the document, unlike the whole numbers out of range tested further
    // down. The daily text is copied before replace() because that edits in place.
    const Case cases[] = {
        {R"({"version":1,"dailyAyahs":[]})", true},
        {R"({"version":1,"dailyAyahs":[],"theme":null,"lastRead":null,"khatam":null,"extra":[1]})", true},
        {"{\"version\":1,\"dailyAyahs\":[" + daily + "]}", true},
        {R"({"version":2,"dailyAyahs":[]})", false},
        {R"({"dailyAyahs":[]})", false},
        {R"({"version":"1","dailyAyahs":[]})", false},
        {R"({"version":1.0000001,"dailyAyahs":[]})", false},
        {R"({"version":1})", false},
        {R"({"version":1,"dailyAyahs":null})", false},
        {R"({"version":1,"dailyAyahs":[],"theme":"blue"})", false},
        {R"({"version":1,"dailyAyahs":[],"theme":"Dark"})", false},
        {R"({"version":1,"dailyAyahs":[],"khatam":{"readPages":1,"totalPages":2}})", false},
        {R"({"version":1,"dailyAyahs":[],"lastRead":{"page":1.5,"surah":1,"surahName":"A","surahNameArabic":"B"}})",
         false},
        {R"({"version":1,"dailyAyahs":[],"lastRead":{"page":1,"surah":1,"surahName":"A","surahNameArabic":"B",)"
         R"("ayah":"2"}})",
         false},
        {"{\"version\":1,\"dailyAyahs\":[" + QByteArray(daily).replace(R"(,"attribution":"a")", "") + "]}", false},
        {"{\"version\":1,\"dailyAyahs\":[" + QByteArray(daily).replace(R"("page":1,"glyph")", R"("glyph")") + "]}",
         false},
        {"{\"version\":1,\"dailyAyahs\":[" + QByteArray(daily).replace(R"("surah":1,)", R"("surah":1e30,)") + "]}",
         false},
        {R"({"version":1,"dailyAyahs":[)", false},
        {R"([{"version":1,"dailyAyahs":[]}])", false},
        {"", false},
        {"\xff\xfe", false},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(WidgetSnapshot::decode(test.json).has_value(), test.decodes) << test.json.toStdString();
    }
    EXPECT_EQ(WidgetSnapshot::decode(R"({"version":1,"dailyAyahs":[],"theme":null})")->theme, std::nullopt);
    EXPECT_EQ(WidgetSnapshot::decode(R"({"version":1,"dailyAyahs":[],"theme":"dark"})")->theme, ReadingTheme::dark);
}

TEST(WidgetSnapshotTest, NumbersOutOfTheirRangesReadAsAbsentOrBroughtIntoRange) {
    const auto decode = [](const QByteArray& members) {
        return WidgetSnapshot::decode(R"({"version":1,)" + members + "}");
    };
    // The numbers are passed as text so that they reach the JSON exactly as written, including
    // both ends of qint64. The result is none when the document fails as well as when just the
    // khatam is dropped.
    const auto khatam = [&](const char* read, const char* total, const char* completed) {
        const std::optional<WidgetSnapshot> snapshot =
            decode(QByteArray(R"("dailyAyahs":[],"khatam":{"readPages":)") + read + R"(,"totalPages":)" +
                   total + R"(,"completedCount":)" + completed + "}");
        return snapshot ? snapshot->khatam : std::nullopt;
    };
    using Khatam = WidgetSnapshot::Khatam;
    // The cap leaves room for cycle() to add one to the completed count without overflowing.
    constexpr qint64 most = WidgetSnapshot::maxCompletedCount;
    struct KhatamCase {
        const char* read;
        const char* total;
        const char* completed;
        std::optional<Khatam> decoded;
    };
    // Read pages are brought between 0 and the total, so 900 of 604 becomes 604 and -3 becomes 0,
    // and the completed count between 0 and the cap. A total of -1 or 1001 has no sensible
    // correction and drops the khatam as a whole; 0 is accepted.
    const KhatamCase khatams[] = {
        {"12", "604", "3", Khatam{12, 604, 3}},
        {"12", "604", "9223372036854775807", Khatam{12, 604, most}},
        {"12", "604", "-9223372036854775808", Khatam{12, 604, 0}},
        {"900", "604", "0", Khatam{604, 604, 0}},
        {"-3", "604", "0", Khatam{0, 604, 0}},
        {"0", "0", "0", Khatam{0, 0, 0}},
        {"1", "9223372036854775807", "0", std::nullopt},
        {"1", "-1", "0", std::nullopt},
        {"1", "1001", "0", std::nullopt},
    };
    for (const KhatamCase& test : khatams) {
        SCOPED_TRACE(std::string(test.read) + " of " + test.total + ", " + test.completed);
        const std::optional<Khatam> decoded = khatam(test.read, test.total, test.completed);
        EXPECT_EQ(decoded, test.decoded);
        if (decoded) {
            EXPECT_GE(decoded->cycle(), 1);
            EXPECT_LE(decoded->fraction(), 1.0);
        }
    }
    // Built directly, this value never went through the clamping in decode(), so cycle() must
    // apply the cap itself: adding one to the largest qint64 would overflow.
    EXPECT_EQ((Khatam{0, 604, std::numeric_limits<qint64>::max()}.cycle()), most + 1);

    const QByteArray names = R"("surahName":"Al-Baqarah","surahNameArabic":"البقرة")";
    struct LastReadCase {
        QByteArray numbers;
        std::optional<WidgetSnapshot::LastRead> decoded;
    };
    const auto lastRead = [](qint64 page, std::optional<qint64> ayah, std::optional<qint64> juz) {
        return WidgetSnapshot::LastRead{page, 2,  QStringLiteral("Al-Baqarah"), QStringLiteral("البقرة"),
                                        ayah, juz};
    };
    // Ayah and juz are optional, so a bad one disappears alone: surah 2 has 286 ayahs and there
    // are 30 juz, which makes 287 and 31 absent. Page and surah are required, so a bad one takes
    // the last read position with it. Page 1000 is still accepted.
    const LastReadCase lastReads[] = {
        {R"("page":42,"surah":2,"ayah":255,"juz":3)", lastRead(42, 255, 3)},
        {R"("page":42,"surah":2,"ayah":287,"juz":31)", lastRead(42, std::nullopt, std::nullopt)},
        {R"("page":42,"surah":2,"ayah":0,"juz":0)", lastRead(42, std::nullopt, std::nullopt)},
        {R"("page":1000,"surah":2)", lastRead(1000, std::nullopt, std::nullopt)},
        {R"("page":0,"surah":2)", std::nullopt},
        {R"("page":9223372036854775807,"surah":2)", std::nullopt},
        {R"("page":42,"surah":115)", std::nullopt},
        {R"("page":42,"surah":-9223372036854775808)", std::nullopt},
    };
    for (const LastReadCase& test : lastReads) {
        SCOPED_TRACE(test.numbers.toStdString());
        const std::optional<WidgetSnapshot> snapshot =
            decode(R"("dailyAyahs":[],"lastRead":{)" + test.numbers + "," + names + "}");
        ASSERT_TRUE(snapshot) << "the rest of the snapshot stays";
        EXPECT_EQ(snapshot->lastRead, test.decoded);
    }

    // A daily ayah with a number out of range is left out; the days around it stay.
    const WidgetSnapshot good = fullSnapshot();
    const QByteArray bytes = good.encoded();
    struct DailyCase {
        QByteArray from;
        QByteArray to;
    };
    // The patterns rely on the sorted, compact encoding. A page followed by the surah is that of
    // the daily ayah, since a word's page is followed by its text. The last case changes a page
    // inside one word, and that is enough to drop the whole day.
    const DailyCase dailies[] = {
        {R"("ayah":1,)", R"("ayah":9223372036854775807,)"},
        {R"("ayah":1,)", R"("ayah":0,)"},
        {R"("surah":112,)", R"("surah":115,)"},
        {R"("page":604,"surah":112,)", R"("page":-604,"surah":112,)"},
        {R"({"glyph":"ﭑ","page":604,)", R"({"glyph":"ﭑ","page":9223372036854775807,)"},
    };
    for (const DailyCase& test : dailies) {
        SCOPED_TRACE(test.to.toStdString());
        QByteArray changed = bytes;
        const qsizetype at = changed.indexOf(test.from);
        // Stops if the encoding no longer contains the pattern; an index of -1 must not reach
        // replace().
        ASSERT_GE(at, 0);
        // Replaces the first occurrence alone, which lies in the first day, so the second day is
        // the one expected to survive.
        changed.replace(at, test.from.size(), test.to);
        const std::optional<WidgetSnapshot> snapshot = WidgetSnapshot::decode(changed);
        ASSERT_TRUE(snapshot);
        ASSERT_EQ(snapshot->dailyAyahs.size(), 1u);
        EXPECT_EQ(snapshot->dailyAyahs.front(), good.dailyAyahs.back());
    }
}

TEST(WidgetSnapshotTest, DerivedValues) {
    WidgetSnapshot snapshot = fullSnapshot();
    // A second entry for the same date: the lookup has to return the earlier one, ayah 1 and not
    // 4.
    snapshot.dailyAyahs.push_back(dailyAyahFor(QStringLiteral("2024-03-01"), 4));
    EXPECT_EQ(snapshot.dailyAyah(QStringLiteral("2024-03-01"))->ayah, 1);
    EXPECT_EQ(snapshot.dailyAyah(QStringLiteral("2024-03-02"))->ayah, 2);
    // Dates are compared as text here, so an unpadded key finds nothing, although
    // WidgetDay::dayNumber() accepts such keys.
    EXPECT_EQ(snapshot.dailyAyah(QStringLiteral("2024-3-1")), std::nullopt);
    EXPECT_EQ(snapshot.dailyAyahs.front().reference(), QStringLiteral("QS. Al-Ikhlas: 1"));

    // A total of zero must not be divided by; the fraction is 0 instead of NaN. Reading past the
    // total is held at 1, and 151 of 604 is exactly a quarter.
    EXPECT_EQ((WidgetSnapshot::Khatam{0, 0, 0}.fraction()), 0.0);
    EXPECT_EQ((WidgetSnapshot::Khatam{700, 604, 0}.fraction()), 1.0);
    EXPECT_DOUBLE_EQ((WidgetSnapshot::Khatam{151, 604, 0}.fraction()), 0.25);
    EXPECT_EQ((WidgetSnapshot::Khatam{1, 604, 0}.cycle()), 1);
    EXPECT_EQ((WidgetSnapshot::Khatam{1, 604, 2}.cycle()), 3);
}

TEST(WidgetDayTest, DayNumbers) {
    struct Case {
        const char* key;
        std::optional<qint64> number;
    };
    // Numbers count days from 1970-01-01. The day may be 1 to 31 in whichever month and runs over
    // into the next: 2024-02-31 is two days past the 29th, so it equals 2024-03-02, 19784. Parts
    // that are empty or no number are passed over and three must remain, which is why x-2024-01-01
    // works while a leading space, which spoils the year, leaves two. A year of
    // 9223372036854775807 can be read, but its day number would overflow, so it gives none.
    const Case cases[] = {
        {"1970-01-01", 0},     {"2024-01-01", 19723}, {"1969-12-31", -1},       {"2024-1-1", 19723},
        {"2024-02-31", 19784}, {"2024-03-02", 19784}, {"2000-02-29", 11016},    {"0000-03-01", -719468},
        {"+2024-01-01", 19723}, {"2024--01--01", 19723}, {"x-2024-01-01", 19723}, {"2024-13-01", std::nullopt},
        {"2024-00-10", std::nullopt}, {"2024-01-32", std::nullopt}, {"2024-01", std::nullopt},
        {"", std::nullopt}, {"2024-01-01-01", std::nullopt}, {" 2024-01-01", std::nullopt},
        {"99999999999999999999-01-01", std::nullopt}, {"9223372036854775807-01-01", std::nullopt},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(WidgetDay::dayNumber(QString::fromUtf8(test.key)), test.number) << test.key;
    }
}

TEST(WidgetDayTest, KeysCountCalendarDaysAcrossMonthEndsAndDaylightSaving) {
    const QTimeZone berlin("Europe/Berlin");
    const QDateTime afternoon(QDate(2024, 2, 28), QTime(15, 30), berlin);
    EXPECT_EQ(WidgetDay::keys(afternoon, 3, WidgetDay::calendar(berlin)),
              QStringList({"2024-02-28", "2024-02-29", "2024-03-01"}));
    // A count of zero or less gives an empty list.
    EXPECT_TRUE(WidgetDay::keys(afternoon, 0, berlin).isEmpty());
    EXPECT_TRUE(WidgetDay::keys(afternoon, -2, berlin).isEmpty());

    // 23:30 on the eve of a 23-hour day, and the same instant seen from another zone.
    const QDateTime lateEve(QDate(2024, 3, 30), QTime(23, 30), berlin);
    // 31 March has 23 hours in Berlin, so adding 24 hours to 23:30 on the 30th lands at 00:30 on 1
    // April. Stepping by hours would lose the 31st; stepping by calendar days keeps it.
    EXPECT_EQ(WidgetDay::keys(lateEve, 3, berlin), QStringList({"2024-03-30", "2024-03-31", "2024-04-01"}));
    // 23:30 in Berlin is 22:30 UTC on the same date, but 05:30 the next morning in Jakarta.
    EXPECT_EQ(WidgetDay::key(lateEve, QTimeZone::utc()), QStringLiteral("2024-03-30"));
    EXPECT_EQ(WidgetDay::key(lateEve, QTimeZone("Asia/Jakarta")), QStringLiteral("2024-03-31"));

    // The local calendar follows the process's zone.
    const ScopedTimeZone zone("America/New_York");
    // 03:00 UTC is 23:00 on 2 November in New York, still on summer time, so the first key is a
    // day earlier than the UTC date.
    const QDateTime utcMidnight(QDate(2024, 11, 3), QTime(3, 0), QTimeZone::utc());
    EXPECT_EQ(WidgetDay::keys(utcMidnight, 2, WidgetDay::calendar(QTimeZone::systemTimeZone())),
              QStringList({"2024-11-02", "2024-11-03"}));
}

} // namespace
