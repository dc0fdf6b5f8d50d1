#pragma once

#include "reader/playback/AyahRepeatMode.h"

#include <QString>

namespace tarvilo {

/// Interface texts of the recitation controls.
class PlayerText {
public:
    /// The title of a repeat mode in the interface language.
    static QString repeatTitle(AyahRepeatMode mode);
};

} // namespace tarvilo
