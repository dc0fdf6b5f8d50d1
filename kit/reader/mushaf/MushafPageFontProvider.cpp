/*
 * Chooses which class answers later font lookups: a single font path takes precedence, and
 * fontsDirectory() is asked for only when there is none.
 */
#include "reader/mushaf/MushafPageFontProvider.h"

#include "data/mushaf/MushafDataLocation.h"
#include "reader/mushaf/DirectoryMushafPageFontProvider.h"
#include "reader/mushaf/SingleMushafPageFontProvider.h"

namespace tarvilo {

std::shared_ptr<const MushafPageFontProvider> mushafPageFontProvider(const MushafDataLocation& location) {
    if (const std::optional<QString> single = location.singleFontURL()) {
        return std::make_shared<SingleMushafPageFontProvider>(*single);
    }
    return std::make_shared<DirectoryMushafPageFontProvider>(location.fontsDirectory());
}

} // namespace tarvilo
