/*
 * Turns mushaf read-model values into one-line text for GoogleTest failure messages. The overloads
 * sit in the same namespace as the types they print, which is how GoogleTest finds them without
 * registration, and the section printer reuses the one for ranges.
 */
#pragma once

// Readable GoogleTest output for the mushaf read model (found by argument-dependent lookup).

#include "data/mushaf/MushafModels.h"
#include "data/tafsir/AyahLocation.h"

#include <optional>
#include <ostream>

namespace tarvilo {

inline void PrintTo(const MushafWord& word, std::ostream* out) {
    *out << "word " << word.id << " " << word.location.toStdString();
}

inline void PrintTo(const MushafLine& line, std::ostream* out) {
    // Prints an unset optional as a dash, so a line without words reads "words -..-" instead of
    // dereferencing an empty value.
    const auto optional = [&](const std::optional<qint64>& value) {
        if (value) {
            *out << *value;
        } else {
            *out << "-";
        }
    };
    *out << "line " << line.pageNumber << "/" << line.lineNumber << " " << toRawValue(line.type).toStdString()
         << (line.isCentered ? " centred" : "") << " surah ";
    optional(line.surahNumber);
    *out << " words ";
    optional(line.firstWordId);
    *out << "..";
    optional(line.lastWordId);
    *out << " [";
    // Lists word ids only, each followed by a space: ids 1 and 2 give "[1 2 ]", and a line holding
    // no words gives "[]".
    for (const MushafWord& word : line.words) {
        *out << word.id << " ";
    }
    *out << "]";
}

inline void PrintTo(const MushafAyahRange& range, std::ostream* out) {
    *out << range.surah << ":" << range.firstAyah << "-" << range.lastAyah;
}

inline void PrintTo(const MushafSection& section, std::ostream* out) {
    *out << "section " << section.number << " (" << section.versesCount << " "
         << section.firstVerseKey.toStdString() << ".." << section.lastVerseKey.toStdString() << ") ";
    // Ranges print in stored order, for example "1:1-7 2:1-5 ".
    for (const MushafAyahRange& range : section.ranges) {
        PrintTo(range, out);
        *out << " ";
    }
}

inline void PrintTo(const MushafPageAyahSpan& span, std::ostream* out) {
    *out << "page " << span.page << " " << span.firstSurah << ":" << span.firstAyah << ".." << span.lastSurah
         << ":" << span.lastAyah;
}

inline void PrintTo(const AyahLocation& location, std::ostream* out) {
    *out << location.surah << ":" << location.ayah;
}

} // namespace tarvilo
