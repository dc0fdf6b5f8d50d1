/*
 * Builds small made-up Mushaf pages for tests and answers store reads from in-memory maps. Values
 * are derived from the numbers passed in, and the builders stack: words form ayah lines, and lines
 * form page content. The fake store returns what a test has put in its maps and records page,
 * ayah, surah and juz-list reads, so a test can check which were made.
 */
#include "reader/support/PageFixtures.h"

namespace tarvilo::test {

MushafWord word(qint64 id, qint64 surah, qint64 ayah, qint64 position) {
    MushafWord result;
    result.id = id;
    result.surah = surah;
    result.ayah = ayah;
    result.position = position;
    result.location = QStringLiteral("%1:%2:%3").arg(surah).arg(ayah).arg(position);
    // Uses the low byte of the id, so glyphs repeat every 256 words: ids 1 and 257 both give
    // U+FB51. The text below stays different for each id.
    result.glyphCode = QString(QChar(0xFB50 + static_cast<int>(id % 0x100)));
    result.text = QStringLiteral("w%1").arg(id);
    return result;
}

std::vector<MushafWord> ayahWords(qint64 firstId, qint64 surah, qint64 ayah, qint64 count,
                                  qint64 firstPosition) {
    std::vector<MushafWord> words;
    for (qint64 index = 0; index < count; ++index) {
        words.push_back(word(firstId + index, surah, ayah, firstPosition + index));
    }
    return words;
}

MushafSurah surah(qint64 number) {
    MushafSurah result;
    result.number = number;
    result.nameArabic = QStringLiteral("سورة %1").arg(number);
    result.nameSimple = QStringLiteral("Surah %1").arg(number);
    result.nameComplex = result.nameSimple;
    result.revelationOrder = number;
    result.revelationPlace = QStringLiteral("makkah");
    // The same count for every number; surahWithVerses is the builder for tests that depend on the
    // verse count.
    result.versesCount = 7;
    // Surah 1 counts the basmalah as its first ayah and surah 9 opens without one, so neither has
    // it placed before the text.
    result.bismillahPre = number != 1 && number != 9;
    return result;
}

MushafSurah surahWithVerses(qint64 number, qint64 verses) {
    MushafSurah made;
    made.number = number;
    made.versesCount = verses;
    return made;
}

MushafPageContent::Line ayahLine(qint64 number, std::vector<MushafWord> words, bool isCentered) {
    return {number, MushafPageContent::Ayah{std::move(words), isCentered}};
}

MushafPageContent::Line surahNameLine(qint64 number, qint64 surahNumber) {
    return {number, MushafPageContent::SurahName{surah(surahNumber)}};
}

MushafPageContent::Line basmalahLine(qint64 number) {
    return {number, MushafPageContent::Basmallah{}};
}

std::vector<MushafPageContent::Line> plainLines(qint64 firstNumber, qint64 count, qint64 firstWordId,
                                                qint64 surahNumber, qint64 firstAyah) {
    std::vector<MushafPageContent::Line> lines;
    for (qint64 index = 0; index < count; ++index) {
        // Each line takes three ids, so the next starts 3 later: from word 10 the lines begin at
        // 10, 13 and 16 and no id is used twice.
        lines.push_back(ayahLine(firstNumber + index,
                                 ayahWords(firstWordId + 3 * index, surahNumber, firstAyah + index, 3)));
    }
    return lines;
}

MushafPageContent content(qint64 number, std::vector<MushafPageContent::Line> lines,
                          MushafLayoutEdition edition, std::vector<MushafSurah> slotSurahs) {
    MushafPageContent result;
    result.number = number;
    result.lines = std::move(lines);
    result.headerSurah = surah(1);
    result.edition = edition;
    result.slotSurahs = std::move(slotSurahs);
    return result;
}

std::optional<MushafPage> FakeMushafStore::page(qint64 number) {
    // Counted before the lookup, so a read of an absent page counts as well.
    ++pageReads;
    const auto found = pages.find(number);
    // The caller gets a copy; changing it leaves the page in the map as it was.
    return found == pages.end() ? std::nullopt : std::optional<MushafPage>(found->second);
}

std::optional<MushafAyah> FakeMushafStore::ayah(qint64 surah, qint64 ayah) {
    ayahReads.emplace_back(surah, ayah);
    const auto found = ayahsByKey.find({surah, ayah});
    return found == ayahsByKey.end() ? std::nullopt : std::optional<MushafAyah>(found->second);
}

std::optional<MushafSurah> FakeMushafStore::surah(qint64 number) {
    // Keeps order and repeats, so a test can also see a surah being read twice.
    surahReads.push_back(number);
    const auto found = surahsByNumber.find(number);
    return found == surahsByNumber.end() ? std::nullopt : std::optional<MushafSurah>(found->second);
}

std::vector<MushafSection> FakeMushafStore::allJuz() {
    // Counted before the throw, so a failed read is still visible to the test.
    ++juzReads;
    if (failsAllJuz) {
        throw FakeStoreFailure();
    }
    return juzSections;
}

MushafLine storeLine(qint64 page, qint64 number, MushafLineType type, std::vector<MushafWord> words,
                     bool isCentered, std::optional<qint64> surahNumber) {
    MushafLine line;
    line.pageNumber = page;
    line.lineNumber = number;
    line.type = type;
    line.isCentered = isCentered;
    line.surahNumber = surahNumber;
    // The ends of an empty list can't be read, so a line without words keeps its default word ids.
    // The ids are taken from the first and last word, which expects the words in id order.
    if (!words.empty()) {
        line.firstWordId = words.front().id;
        line.lastWordId = words.back().id;
    }
    // Must come after the ids are read, because the move takes the words out of the parameter.
    line.words = std::move(words);
    return line;
}

} // namespace tarvilo::test
