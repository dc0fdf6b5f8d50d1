#pragma once

#include "data/mushaf/MushafDataLicense.h"

#include <vector>

namespace tarvilo {

/// Every data source record. Constants; safe from any thread.
class MushafDataLicenses {
public:
    MushafDataLicenses() = delete;

    /// The Quranic Universal Library.
    static const MushafDataLicense& qul();
    /// Every record: `qul` only.
    static const std::vector<MushafDataLicense>& all();
};

} // namespace tarvilo
