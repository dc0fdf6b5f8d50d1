/*
 * Picks one catalog entry by trying three rules in turn, so a catalog that is not empty always
 * yields a selection. The result is a copy and stays valid after the catalog is gone.
 */
#include "reader/tafsir/TafsirSelection.h"

#include <algorithm>

namespace tarvilo {

std::optional<TafsirInfo> TafsirSelection::resolve(const std::optional<QString>& preferredId,
                                                   const std::vector<TafsirInfo>& catalog) {
    if (preferredId) {
        const auto preferred = std::find_if(catalog.begin(), catalog.end(),
                                            [&](const TafsirInfo& info) { return info.id == *preferredId; });
        if (preferred != catalog.end()) {
            return *preferred;
        }
    }
    const auto fallback =
        std::find_if(catalog.begin(), catalog.end(), [](const TafsirInfo& info) { return info.isDefault; });
    if (fallback != catalog.end()) {
        return *fallback;
    }
    if (!catalog.empty()) {
        // No entry is flagged as default, so catalog order decides.
        return catalog.front();
    }
    return std::nullopt;
}

} // namespace tarvilo
