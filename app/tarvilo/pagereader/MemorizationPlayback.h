#pragma once

#include "reader/navigation/MushafAyahKey.h"

#include <QString>
#include <functional>

namespace tarvilo {

/// What the memorization bar asks of the window's recitation: the title of the repeat mode, starting
/// recitation at an ayah, and moving to the next repeat mode. Absent when the window has no recitation.
struct MemorizationPlayback {
    std::function<QString()> repeatTitle;
    std::function<void(const MushafAyahKey&)> play;
    std::function<void()> cycleRepeat;
};

} // namespace tarvilo
