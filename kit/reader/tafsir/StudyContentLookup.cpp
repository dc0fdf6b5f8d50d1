/*
 * Gives the panel builders a usable value in place of a failed lookup or an oversized number.
 */
#include "reader/tafsir/StudyContentLookup.h"

#include <algorithm>
#include <exception>
#include <limits>

namespace tarvilo {

QString StudyContentLookup::surahName(MushafStore& store, qint64 surah) {
    try {
        if (const std::optional<MushafSurah> record = store.surah(surah)) {
            return record->nameSimple;
        }
    } catch (const std::exception&) {
    }
    return QString::number(surah);
}

int StudyContentLookup::ayahNumber(qint64 ayah) {
    // Clamping before the cast keeps the sign and order: 3000000000 becomes 2147483647.
    return int(std::clamp<qint64>(ayah, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace tarvilo
