#pragma once

#include "reader/navigation/MushafAyahKey.h"

#include <QUuid>

namespace tarvilo {

/// A wish to open the poster editor for an ayah; every request is new, so asking twice for the same ayah
/// opens the editor anew.
struct PosterRequest {
    QUuid id;
    MushafAyahKey ayah;

    static PosterRequest make(const MushafAyahKey& ayah) { return {QUuid::createUuid(), ayah}; }

    bool operator==(const PosterRequest&) const = default;
};

} // namespace tarvilo
