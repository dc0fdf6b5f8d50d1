/*
 * Expands a passage's range into one location per ayah.
 */
#include "data/tafsir/TafsirModels.h"

namespace tarvilo {

std::vector<AyahLocation> TafsirPassage::ayahs() const {
    if (last.ayah < first.ayah) {
        return {first};
    }
    std::vector<AyahLocation> locations;
    // Both ends count, so ayahs 3 to 5 reserve three places.
    locations.reserve(static_cast<std::size_t>(last.ayah - first.ayah + 1));
    for (qint64 ayah = first.ayah; ayah <= last.ayah; ++ayah) {
        locations.push_back(AyahLocation{first.surah, ayah});
    }
    return locations;
}

} // namespace tarvilo
