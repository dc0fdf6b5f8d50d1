#pragma once

#include "reader/navigation/PageTurnDirection.h"
#include "reader/navigation/ScrollSwipePhase.h"

#include <limits>
#include <optional>

namespace tarvilo {

/// Turns horizontal scrolling into page turns: a trackpad gesture turns at most one page however far it
/// travels, a mouse wheel may turn repeatedly but not faster than the cooldown, wheel movement separated by
/// a pause longer than the reset gap does not add up, and mainly vertical scrolling is ignored. Pure: the
/// caller feeds each event's deltas, phase and timestamp.
struct PageSwipeRecognizer {
    /// The horizontal distance, in points, of one turn.
    double threshold = 60;
    /// The least time, in seconds, between two turns.
    double cooldown = 0.3;
    /// A pause, in seconds, after which accumulated wheel movement is forgotten.
    double discreteResetGap = 0.25;
    /// Horizontal movement summed since the last reset.
    double accumulated = 0;
    /// A turn already happened in the current trackpad gesture.
    bool firedInGesture = false;
    /// Time of the last turn.
    double lastFire = -std::numeric_limits<double>::infinity();
    /// Time of the last event.
    double lastEvent = -std::numeric_limits<double>::infinity();

    /// The reader's swipe catcher uses a threshold of 60 points, a cooldown of 0.3 s and a reset gap of
    /// 0.25 s.
    PageSwipeRecognizer(double threshold = 60, double cooldown = 0.3, double discreteResetGap = 0.25)
        : threshold(threshold), cooldown(cooldown), discreteResetGap(discreteResetGap) {}

    /// Takes one scroll event (time in seconds) and answers the direction of a turn to make now, if any.
    /// Positive horizontal movement leads to the next page.
    std::optional<PageTurnDirection> feed(double deltaX, double deltaY, ScrollSwipePhase phase, double time);

    bool operator==(const PageSwipeRecognizer&) const = default;
};

} // namespace tarvilo
