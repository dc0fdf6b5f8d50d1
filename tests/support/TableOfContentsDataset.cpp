#include "support/TableOfContentsDataset.h"

#include "support/MushafDatabaseBuilder.h"
#include "support/QuranSurahs.h"

#include <QStringList>
#include <map>
#include <set>
#include <tuple>

namespace tarvilo::test {

namespace {

constexpr qint64 kJuzCount = 30;
constexpr qint64 kPageCount = 604;

/// Juz 2 to 30 each begin at the top of a page, twenty pages apart.
qint64 juzStartPage(qint64 juz) {
    return juz == 1 ? 1 : 2 + 20 * (juz - 1);
}

std::pair<qint64, qint64> verseKey(const QString& text) {
    const QStringList parts = text.split(u':');
    return {parts.at(0).toLongLong(), parts.at(1).toLongLong()};
}

} // namespace

MushafDataset pagedTableOfContentsDataset() {
    MushafDataset dataset = tableOfContentsDataset();
    // The page of each ayah placed; a surah's last ayah wins over the juz estimate of the same ayah (the
    // last ayah of Al-Jathiyah shares page 502 with the start of juz 26).
    std::map<std::pair<qint64, qint64>, qint64> pages;
    for (const TableOfContentsSurahEntry& entry : quranSurahEntries()) {
        pages.emplace(std::pair{entry.number, entry.versesCount}, entry.endPage);
    }
    for (const MushafSection& juz : dataset.juz) {
        pages.emplace(verseKey(juz.firstVerseKey), juzStartPage(juz.number));
        pages.emplace(verseKey(juz.lastVerseKey),
                      juz.number == kJuzCount ? kPageCount : juzStartPage(juz.number + 1) - 1);
    }
    std::set<std::tuple<qint64, qint64, qint64>> byPage;
    for (const auto& [key, page] : pages) {
        byPage.emplace(page, key.first, key.second);
    }
    std::set<std::pair<qint64, qint64>> usedLines;
    for (const MushafLine& line : dataset.lines) {
        usedLines.emplace(line.pageNumber, line.lineNumber);
    }
    qint64 wordId = 0;
    for (const auto& [page, surah, ayah] : byPage) {
        ++wordId;
        dataset.words.push_back(MushafWord{
            wordId, surah, ayah, 1, QStringLiteral("%1:%2:1").arg(surah).arg(ayah), QString(), QString()});
        qint64 lineNumber = 1;
        while (usedLines.contains({page, lineNumber})) {
            ++lineNumber;
        }
        usedLines.emplace(page, lineNumber);
        MushafLine line;
        line.pageNumber = page;
        line.lineNumber = lineNumber;
        line.type = MushafLineType::ayah;
        line.firstWordId = wordId;
        line.lastWordId = wordId;
        dataset.lines.push_back(line);
    }
    return dataset;
}

} // namespace tarvilo::test
