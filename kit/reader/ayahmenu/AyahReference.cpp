#include "reader/ayahmenu/AyahReference.h"

#include "data/mushaf/MushafStore.h"
#include "design/components/RefBadge.h"

namespace tarvilo {

QString AyahReference::text(MushafAyahKey ayah, MushafStore& store) noexcept {
    try {
        if (const std::optional<MushafSurah> surah = store.surah(ayah.surah)) {
            const int number = int(ayah.ayah);
            return RefBadge::format(surah->nameSimple, RefBadge::AyahRange{number, number});
        }
    } catch (...) {
        // The numbers stand in for the name.
    }
    return QStringLiteral("%1:%2").arg(ayah.surah).arg(ayah.ayah);
}

} // namespace tarvilo
