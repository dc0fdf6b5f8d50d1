/*
 * Checks how footnote numbers written into a translation's text, such as "96)", are found, removed
 * and shown. Finding is the base: removal must take out the marker without disturbing the spacing,
 * and a verse shows its numbers just when it has footnotes to go with them. Small tables cover the
 * rules one by one. The last test applies the same functions to a complete translation read from
 * disk and compares them with a plain pattern search; it is skipped when that data is not
 * available.
 */
#include "data/text/InlineFootnoteMarkers.h"
#include "data/translation/QuranEncDecoding.h"
#include "data/translation/TranslationVerse.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace Qt::StringLiterals;

namespace {

/// The numbers of the markers `find` gives for `text`.
QStringList numbers(const QString& text) {
    QStringList found;
    for (const InlineFootnoteMarkers::Marker& marker : InlineFootnoteMarkers::find(text)) {
        // A marker covers its digits and the ")" after them, nothing else.
        EXPECT_EQ(text.mid(marker.start, marker.length), marker.number + u')') << text.toStdString();
        found.append(marker.number);
    }
    return found;
}

TEST(InlineFootnoteMarkersTest, FindsNumbersGluedToAWordOrAfterASpaceAndNothingElse) {
    struct Case {
        const char* name;
        QString text;
        QStringList numbers;
    };
    // A marker is a run of digits followed by ")" and placed right after a word, punctuation or a
    // space. Parentheses decide the doubtful cases. In "(Yaitu) mereka (yang 7) ada" the ")"
    // closes a parenthesis opened inside the text, so 7 is no marker. If the unclosed parenthesis
    // is the one that opens the verse, as before "100)", the number does count. A number at the
    // very start of the text is not taken.
    const Case cases[] = {
        {"glued to a word", u"di atas Kursi-Nya96) meliputi"_s, {u"96"_s}},
        {"after a closing parenthesis", u"hadyu (hewan-hewan kurban)255) dan"_s, {u"255"_s}},
        {"after punctuation and quotes",
         u"kafir,8) sama; dahulu.28) Lalu \"Ah.\"805) ya!21) x?124) y`595)"_s,
         {u"8"_s, u"28"_s, u"805"_s, u"21"_s, u"124"_s, u"595"_s}},
        {"a word follows at once", u"sedekah.107)Allah tidak"_s, {u"107"_s}},
        {"inside the parenthesis that opens the verse", u"(Tidak!878) Demi bulan"_s, {u"878"_s}},
        {"after a space", u"hidup, 51) tetapi"_s, {u"51"_s}},
        {"after a space, in the verse's unclosed opening parenthesis",
         u"(Perkataan yang baik 100) lebih"_s,
         {u"100"_s}},
        {"two in one verse", u"haram,253) dan bulan haram,254) jangan"_s, {u"253"_s, u"254"_s}},
        {"a parenthesised number", u"surah (1) dan (23)"_s, {}},
        {"a verse's own parenthesised numbers", u"Lihat (ayat 12) dan (juz 30) serta (tahun 1441)"_s, {}},
        {"a reference", u"(lihat 2:255) dan (QS 36:1) atau (1.5)"_s, {}},
        {"digits inside words", u"abc12def H2O 3D x2 2nd)"_s, {}},
        {"digits before anything but a parenthesis", u"ayat 12 dan [12] dan 12."_s, {}},
        {"at the start of the text", u"12) pertama"_s, {}},
        {"no digits", u"(Yaitu) mereka yang beriman)"_s, {}},
        {"a space-led number after an opening parenthesis inside the text",
         u"(Yaitu) mereka (yang 7) ada"_s,
         {}},
        {"the verse's own parenthesis closed before", u"(Yaitu) mereka 7) ada"_s, {u"7"_s}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(numbers(c.text), c.numbers) << c.name;
    }
}

TEST(InlineFootnoteMarkersTest, RemovingAMarkerLeavesTheWordsSpacedAsWritten) {
    struct Case {
        const char* name;
        QString text;
        QString removed;
    };
    // A space in front of a marker goes with it, so "hidup, 51) tetapi" keeps one space and a
    // marker at the end leaves none behind. When a word follows at once, a space is put in:
    // "sedekah.107)Allah" becomes "sedekah. Allah". A quote or parenthesis that follows gets no
    // such space, and of "488))" just the first parenthesis belongs to the marker.
    const Case cases[] = {
        {"glued, a space follows", u"Kursi-Nya96) meliputi"_s, u"Kursi-Nya meliputi"_s},
        {"after a parenthesis", u"(hewan kurban)255) dan"_s, u"(hewan kurban) dan"_s},
        {"after a space", u"hidup, 51) tetapi"_s, u"hidup, tetapi"_s},
        {"after a space at the end", u"ejekan?\" 34)"_s, u"ejekan?\""_s},
        {"glued at the end", u"alam96)"_s, u"alam"_s},
        {"a word follows at once", u"sedekah.107)Allah"_s, u"sedekah. Allah"_s},
        {"a parenthesis follows", u"berdiri488)) lalu"_s, u"berdiri) lalu"_s},
        {"a quote follows", u"mengatakan,491)\" (Jumlah"_s, u"mengatakan,\" (Jumlah"_s},
        {"after a space, a word follows at once", u"maaf 100)lebih"_s, u"maaf lebih"_s},
        {"nothing to remove", u"surah (1) dan 2:255)"_s, u"surah (1) dan 2:255)"_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InlineFootnoteMarkers::removed(c.text), c.removed) << c.name;
    }
}

TEST(InlineFootnoteMarkersTest, AVerseShowsItsInlineNumbersOnlyWithFootnotesToPointTo) {
    struct Case {
        const char* name;
        TranslationVerse verse;
        QString shown;
    };
    // The last field of a verse is its footnote text. Blank footnotes count as none, since a
    // number without a note would point nowhere. Markers in square brackets are a different
    // notation and stay even without footnotes.
    const Case cases[] = {
        {"no footnotes", {2, 255, u"Kursi-Nya96) meliputi"_s, {}}, u"Kursi-Nya meliputi"_s},
        {"blank footnotes", {2, 255, u"Kursi-Nya96) meliputi"_s, u" \n"_s}, u"Kursi-Nya meliputi"_s},
        {"footnotes", {2, 255, u"Kursi-Nya96) meliputi"_s, u"96) Kursi: ilmu"_s}, u"Kursi-Nya96) meliputi"_s},
        {"square-bracket markers stay", {1, 1, u"Allah[1] Maha"_s, {}}, u"Allah[1] Maha"_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.verse.shownText(), c.shown) << c.name;
    }
}

/// Every verse of the real translation of the translation service's data, in surah and ayah order.
std::vector<TranslationVerse> realVerses(const QString& folder) {
    std::vector<TranslationVerse> all;
    for (int surah = 1; surah <= 114; ++surah) {
        QFile file(QDir(folder).filePath(u"translation/sura/indonesian_affairs/%1"_s.arg(surah)));
        if (!file.open(QIODevice::ReadOnly)) {
            // Records the failure without leaving the function, as a fatal assertion cannot be
            // used where a value is returned. The empty list then fails the caller's check of the
            // verse count.
            ADD_FAILURE() << "no surah " << surah << " in " << folder.toStdString();
            return {};
        }
        // One file holds one surah, so appending them in the order of the loop gives the whole
        // text in reading order, which the check for rising numbers relies on.
        const std::vector<TranslationVerse> verses = QuranEncDecoding::verses(file.readAll());
        all.insert(all.end(), verses.begin(), verses.end());
    }
    return all;
}

TEST(InlineFootnoteMarkersTest, FindsEveryMarkerOfTheRealTranslationAndNoOtherNumber) {
    const QString folder = test::quranEncFolder();
    if (folder.isEmpty()) {
        // The data is optional: without the folder the test is reported as skipped, not as passed
        // or failed.
        GTEST_SKIP() << "TARVILO_QURANENC_DATA does not name the translation service's data";
    }
    const std::vector<TranslationVerse> verses = realVerses(folder);
    // Ends the test if a surah could not be read, because the checks below would mean little on an
    // incomplete text.
    ASSERT_EQ(verses.size(), 6236u);
    // This translation writes no number of its own: every digit run followed by ")" is a footnote reference,
    // and the references count up through the Quran.
    static const QRegularExpression digitRun(u"[0-9]+"_s);
    static const QRegularExpression candidate(u"[0-9]+\\)"_s);
    // Counts the pattern separately from the finder, with no rule about what stands before the
    // digits, so it can serve as a second opinion on the total.
    const auto candidates = [](const QString& text) {
        qsizetype count = 0;
        for (QRegularExpressionMatchIterator it = candidate.globalMatch(text); it.hasNext(); it.next()) {
            ++count;
        }
        return count;
    };
    qsizetype markers = 0;
    // Kept outside the loop over the verses, so numbers must rise from verse to verse as well as
    // within one. A repeated number fails too.
    qint64 previous = 0;
    for (const TranslationVerse& verse : verses) {
        const std::vector<InlineFootnoteMarkers::Marker> found = InlineFootnoteMarkers::find(verse.text);
        const QString where = u"%1:%2 "_s.arg(verse.sura).arg(verse.aya) + verse.text;
        // A marker is itself a digit run with its ")", so equal counts mean that none was missed
        // and none was made up.
        EXPECT_EQ(qsizetype(found.size()), candidates(verse.text)) << where.toStdString();
        for (const InlineFootnoteMarkers::Marker& marker : found) {
            const qint64 number = marker.number.toLongLong();
            EXPECT_GT(number, previous) << where.toStdString();
            previous = number;
        }
        markers += qsizetype(found.size());
        // Without footnote texts (the service sends none) the verse shows no number at all, nor two spaces.
        EXPECT_TRUE(verse.footnotes.isEmpty()) << where.toStdString();
        const QString shown = verse.shownText();
        EXPECT_FALSE(shown.contains(digitRun)) << where.toStdString() << "\n" << shown.toStdString();
        // Compared with the original and not with zero, because the text may contain double spaces
        // of its own. Taking "5)" out of "a 5) b" without one of its spaces would raise the count
        // by one.
        EXPECT_EQ(shown.count(u"  "_s), verse.text.count(u"  "_s)) << shown.toStdString();
    }
    // Guards against an empty success: with no markers in the text at all, the checks in the loop
    // would pass without testing anything.
    EXPECT_GT(markers, 0);
}

} // namespace
