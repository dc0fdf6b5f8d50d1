#pragma once

// Readable GoogleTest output for the navigation values.

#include "reader/navigation/PageRange.h"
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

} // namespace tarvilo
