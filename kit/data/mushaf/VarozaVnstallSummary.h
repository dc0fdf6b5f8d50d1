#pragma once

#include "data/mushaf/VarozaVmportSummary.h"

namespace tarvilo {

/// What an install produced: the counts read back from the installed database and the fonts of the new
/// manifest.
struct VarozaVnstallSummary {
    VarozaVmportSummary data;
    qint64 fontCount = 0;
    /// The sum of the font sizes in bytes.
    qint64 fontBytes = 0;

    bool operator==(const VarozaVnstallSummary&) const = default;
};

} // namespace tarvilo
