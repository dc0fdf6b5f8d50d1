#pragma once

#include <QString>
#include <algorithm>
#include <utility>

namespace tarvilo {

/// One surah of a table of contents (the table of contents calls it `SurahEntry`).
struct TableOfContentsSurahEntry {
    TableOfContentsSurahEntry() = default;
    /// Stores `endPage` as at least `startPage`.
    TableOfContentsSurahEntry(qint64 number, QString nameSimple, QString nameArabic, qint64 versesCount,
                              qint64 startPage, qint64 endPage)
        : number(number), nameSimple(std::move(nameSimple)), nameArabic(std::move(nameArabic)),
          versesCount(versesCount), startPage(startPage), endPage(std::max(endPage, startPage)) {}

    /// The surah number; also the entry's identity.
    qint64 number = 0;
    /// The Latin transliteration of the name.
    QString nameSimple;
    QString nameArabic;
    qint64 versesCount = 0;
    qint64 startPage = 0;
    /// The page on which the last ayah begins; never below `startPage`.
    qint64 endPage = 0;

    bool operator==(const TableOfContentsSurahEntry&) const = default;
};

} // namespace tarvilo
