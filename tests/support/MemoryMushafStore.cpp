/*
 * Keeps surahs, ayahs and page numbers in memory and answers mushaf lookups from them. add()
 * splits an ayah's text into words and keeps the surah list in step; page() later builds a page
 * from those words and the page tables. Most lookups first pass through check(), which counts the
 * call, runs the test's hook and throws if that operation is set to fail.
 */
#include "support/MemoryMushafStore.h"

#include "data/storage/SQLiteStoreError.h"

#include <QStringList>
#include <algorithm>

namespace tarvilo::test {

MemoryMushafStore& MemoryMushafStore::add(qint64 surah, qint64 ayah, const QString& text,
                                          std::optional<qint64> page) {
    auto found = std::find_if(surahList.begin(), surahList.end(),
                              [&](const MushafSurah& entry) { return entry.number == surah; });
    if (found == surahList.end()) {
        MushafSurah entry;
        entry.number = surah;
        entry.nameSimple = QStringLiteral("Surah %1").arg(surah);
        surahList.push_back(entry);
        // Keeps the list in number order whatever order the test adds in. Growing and sorting the
        // vector makes the earlier iterator useless, hence the second search.
        std::sort(surahList.begin(), surahList.end(),
                  [](const MushafSurah& a, const MushafSurah& b) { return a.number < b.number; });
        found = std::find_if(surahList.begin(), surahList.end(),
                             [&](const MushafSurah& entry) { return entry.number == surah; });
    }
    // The highest ayah number added, not how many were added: adding only 2:5 gives 5.
    found->versesCount = std::max(found->versesCount, ayah);
    MushafAyah record;
    record.surah = surah;
    record.ayah = ayah;
    record.verseKey = QStringLiteral("%1:%2").arg(surah).arg(ayah);
    record.text = text;
    qint64 position = 0;
    // Empty pieces are skipped, so double spaces do not make words, and positions run from 1
    // without gaps.
    for (const QString& piece : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        MushafWord word;
        word.surah = surah;
        word.ayah = ayah;
        word.position = ++position;
        word.location = QStringLiteral("%1:%2:%3").arg(surah).arg(ayah).arg(position);
        word.text = piece;
        record.words.push_back(word);
    }
    record.wordsCount = position;
    // Adding the same ayah again replaces its record. The page follows suit: without one, the
    // earlier page number is erased so that it does not outlive the old record.
    ayahMap[{surah, ayah}] = record;
    if (page) {
        pages[{surah, ayah}] = *page;
    } else {
        pages.erase({surah, ayah});
    }
    return *this;
}

void MemoryMushafStore::check(Operation operation) {
    // The order matters: the count includes calls that fail, and the hook runs before the failure
    // test, so it can still change whether this very call throws.
    ++calls[operation];
    if (onCall) {
        onCall(operation);
    }
    if (failing.contains(operation)) {
        throw SQLiteStoreError::statement(QStringLiteral("gagal (uji)"));
    }
}

void MemoryMushafStore::replaceAll(const MushafDataset&, const std::vector<MushafSourceRecord>& sources) {
    // Keeps the source records alone; the dataset is not read, and the ayahs stay as add() left
    // them.
    sourceRecords = sources;
}

std::vector<MushafSourceRecord> MemoryMushafStore::sources() {
    check(Operation::sources);
    return sourceRecords;
}

// Gathers the words of the page into a single line numbered 1, and gives none when no word falls
// on it.
std::optional<MushafPage> MemoryMushafStore::page(qint64 number) {
    check(Operation::page);
    MushafLine line;
    line.pageNumber = number;
    line.lineNumber = 1;
    for (const auto& [key, record] : ayahMap) {
        const auto ayahPage = pages.find(key);
        // An ayah without a page is left out entirely, even if wordPage has entries for its words.
        if (ayahPage == pages.end()) {
            continue;
        }
        for (MushafWord word : record.words) {
            const auto moved = wordPage.find({key.first, key.second, word.position});
            // An entry in wordPage moves one word away from its ayah's page, so an ayah can be
            // split across two pages.
            if ((moved == wordPage.end() ? ayahPage->second : moved->second) != number) {
                continue;
            }
            // The loop works on a copy, so id and glyph code exist only in the returned page. The
            // word at 2:255:3 gets 2255003 and "g2:255:3"; ids stay distinct while ayah and
            // position are below 1000.
            word.id = key.first * 1'000'000 + key.second * 1'000 + word.position;
            word.glyphCode = QStringLiteral("g%1").arg(word.location);
            line.words.push_back(word);
        }
    }
    if (line.words.empty()) {
        return std::nullopt;
    }
    return MushafPage{number, {line}};
}

std::optional<MushafAyah> MemoryMushafStore::ayah(qint64 surah, qint64 ayah) {
    check(Operation::ayah);
    const auto found = ayahMap.find({surah, ayah});
    return found == ayahMap.end() ? std::nullopt : std::optional<MushafAyah>(found->second);
}

std::vector<MushafAyah> MemoryMushafStore::ayahs(qint64 surah) {
    check(Operation::ayahs);
    std::vector<MushafAyah> result;
    for (const auto& [key, record] : ayahMap) {
        if (key.first == surah) {
            MushafAyah plain = record;
            // Ayahs of a whole surah come without their words, though wordsCount keeps its value;
            // ayah() returns them with words.
            plain.words.clear();
            result.push_back(plain);
        }
    }
    return result;
}

// Does not pass through check(), so it is neither counted nor made to fail.
std::optional<MushafSurah> MemoryMushafStore::surah(qint64 number) {
    for (const MushafSurah& entry : surahList) {
        if (entry.number == number) {
            return entry;
        }
    }
    return std::nullopt;
}

std::vector<MushafSurah> MemoryMushafStore::surahs() {
    check(Operation::surahs);
    return surahList;
}

std::optional<qint64> MemoryMushafStore::pageNumber(qint64 surah, qint64 ayah) {
    check(Operation::pageNumber);
    // Looks at the ayah's own page and not at words moved by wordPage.
    const auto found = pages.find({surah, ayah});
    return found == pages.end() ? std::nullopt : std::optional<qint64>(found->second);
}

} // namespace tarvilo::test
