/*
 * Lets GoogleTest failure messages show an ayah key as surah:ayah, such as 2:255, and a page row
 * id as its kind around its number, such as line(7).
 */
#pragma once

// Readable GoogleTest output for reader values (found by argument-dependent lookup).

#include "reader/mushaf/MushafPageRow.h"
#include "reader/navigation/MushafAyahKey.h"
#include "support/MushafPrinters.h"

#include <ostream>

namespace tarvilo {

inline void PrintTo(const MushafAyahKey& key, std::ostream* out) {
    *out << key.surah << ":" << key.ayah;
}

// Each kind writes its name and opening bracket, and the number and closing bracket are shared.
inline void PrintTo(const MushafPageRow::ID& id, std::ostream* out) {
    switch (id.kind) {
    case MushafPageRow::ID::Kind::line:
        *out << "line(";
        break;
    case MushafPageRow::ID::Kind::surahHeader:
        *out << "surahHeader(";
        break;
    case MushafPageRow::ID::Kind::basmalah:
        *out << "basmalah(";
        break;
    }
    *out << id.number << ")";
}

} // namespace tarvilo
