#pragma once

#include <QString>

namespace tarvilo {

/// One entry of the player bar's reciter menu.
struct PlayerReciterChoice {
    /// The reciter's identifier.
    QString id;
    /// The reciter's display name.
    QString title;
    /// Whether it is the reciter in use.
    bool isCurrent = false;

    bool operator==(const PlayerReciterChoice&) const = default;
};

} // namespace tarvilo
