/*
 * Lists an arrangement's page numbers, taking Single as the only alternative to a spread.
 */
#include "reader/mushaf/MushafArrangement.h"

namespace tarvilo {

std::vector<qint64> MushafArrangement::pages() const {
    if (const MushafSpread* spread = spreadValue()) {
        return spread->pages();
    }
    return {std::get<Single>(value).page};
}

} // namespace tarvilo
