/*
 * Names an ayah by its surah's name and number, or by numbers alone when the surah is missing or
 * its read fails.
 */
#include "reader/ayahmenu/AyahReference.h"

#include "data/mushaf/MushafStore.h"
#include "design/components/RefBadge.h"

namespace tarvilo {

QString AyahReference::text(MushafAyahKey ayah, MushafStore& store) noexcept {
    std::optional<MushafSurah> surah;
    try {
        surah = store.surah(ayah.surah);
    } catch (...) {
        // The numbers stand in for the name.
    }
    return text(ayah, surah);
}

QString AyahReference::text(MushafAyahKey ayah, const std::optional<MushafSurah>& surah) noexcept {
    if (surah) {
        const int number = int(ayah.ayah);
        return RefBadge::format(surah->nameSimple, RefBadge::AyahRange{number, number});
    }
    // Surah 2, ayah 255 without a record reads "2:255".
    return QStringLiteral("%1:%2").arg(ayah.surah).arg(ayah.ayah);
}

} // namespace tarvilo
