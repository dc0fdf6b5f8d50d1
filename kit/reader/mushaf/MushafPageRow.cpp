/*
 * Hashes a row identifier from the same two fields its equality compares.
 */
#include "reader/mushaf/MushafPageRow.h"

#include <QHashFunctions>

namespace tarvilo {

size_t qHash(const MushafPageRow::ID& id, size_t seed) noexcept {
    return qHashMulti(seed, static_cast<int>(id.kind), id.number);
}

} // namespace tarvilo
