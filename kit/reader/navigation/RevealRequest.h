#pragma once

#include "reader/navigation/MushafAyahKey.h"

#include <QUuid>

namespace tarvilo {

/// A request to scroll an ayah into view. Every request carries a fresh token, so asking twice for the same
/// ayah gives two different values.
struct RevealRequest {
    MushafAyahKey ayah;
    QUuid token;

    explicit RevealRequest(MushafAyahKey ayah) : ayah(ayah), token(QUuid::createUuid()) {}

    bool operator==(const RevealRequest&) const = default;
};

} // namespace tarvilo
