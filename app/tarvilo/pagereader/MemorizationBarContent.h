#pragma once

#include "pagereader/MemorizationPlayback.h"

#include <QString>
#include <optional>

namespace tarvilo {

class MemorizationMode;

/// What the memorization bar shows, taken from the memorization mode and the window's recitation.
struct MemorizationBarContent {
    QString progress;
    int revealedCount = 0;
    int lineCount = 0;
    bool showsHint = true;
    bool hasHiddenLine = false;
    bool canListen = false;
    /// The repeat mode's title; empty without recitation.
    QString repeatTitle;
    /// "player.repeat.label" with the repeat title; empty without recitation.
    QString repeatLabel;

    bool operator==(const MemorizationBarContent&) const = default;

    static MemorizationBarContent make(const MemorizationMode& memorization,
                                       const std::optional<MemorizationPlayback>& playback);
};

} // namespace tarvilo
