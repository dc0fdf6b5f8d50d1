/*
 * Gives GoogleTest short text to show when an expectation on these values fails. GoogleTest finds
 * a PrintTo overload through the namespace of the value's type, so the functions have to stay in
 * tarvilo. They are inline so that several test sources can include them.
 */
#pragma once

// Readable GoogleTest output for the navigation values.

#include "reader/navigation/LastReadPosition.h"
#include "reader/navigation/PageRange.h"
#include "reader/navigation/PageSliderPreview.h"
#include "reader/navigation/TableOfContents.h"

#include <ostream>

namespace tarvilo {

inline void PrintTo(const TableOfContentsSurahEntry& entry, std::ostream* out) {
    *out << "surah " << entry.number << " " << entry.nameSimple.toStdString() << " pages " << entry.startPage
         << "-" << entry.endPage;
}

inline void PrintTo(const TableOfContents::JuzEntry& entry, std::ostream* out) {
    *out << "juz " << entry.number << " pages " << entry.startPage << "-" << entry.endPage;
}

inline void PrintTo(const PageRange& range, std::ostream* out) {
    *out << range.lower << "..." << range.upper;
}

inline void PrintTo(const TableOfContentsSurahsResult& result, std::ostream* out) {
    *out << "surahs [";
    for (const TableOfContentsSurahEntry& entry : result.surahs) {
        *out << " " << entry.number;
    }
    *out << " ]";
}

inline void PrintTo(const TableOfContentsAyahResult& result, std::ostream* out) {
    *out << "ayah " << result.surah.number << ":" << result.ayah;
}

inline void PrintTo(const TableOfContentsAllResult&, std::ostream* out) {
    *out << "all";
}

// The range is printed by its own overload, which must be declared above this one. A spread comes
// out as "75...76 [Ali 'Imran, An-Nisa] juz 4", with a dash when there is no juz.
inline void PrintTo(const PageSliderPreview& preview, std::ostream* out) {
    PrintTo(preview.pages, out);
    *out << " [" << preview.surahNames.join(QStringLiteral(", ")).toStdString() << "] juz ";
    if (preview.juz) {
        *out << *preview.juz;
    } else {
        *out << "-";
    }
}

inline void PrintTo(const LastReadPosition& position, std::ostream* out) {
    *out << "page " << position.page;
    if (position.ayah) {
        *out << " ayah " << position.ayah->surah << ":" << position.ayah->ayah;
    }
    // Tested apart from the ayah, so a source without an ayah still shows up in a failure.
    if (position.source) {
        *out << " " << toRawValue(*position.source).toStdString();
    }
}

} // namespace tarvilo
