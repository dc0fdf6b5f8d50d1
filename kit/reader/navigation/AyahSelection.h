#pragma once

#include "reader/navigation/MushafAyahKey.h"

namespace tarvilo {

/// The selected ayah and the page on which it was selected.
struct AyahSelection {
    MushafAyahKey ayah;
    qint64 page = 1;

    bool operator==(const AyahSelection&) const = default;
};

} // namespace tarvilo
