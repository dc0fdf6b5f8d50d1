/*
 * Sums horizontal scroll movement from call to call and answers a page turn once the sum reaches
 * the threshold. The sum, the gesture flag and the two times carry over between calls, so events
 * must arrive in time order.
 */
#include "reader/navigation/PageSwipeRecognizer.h"

#include <cmath>

namespace tarvilo {

std::optional<PageTurnDirection> PageSwipeRecognizer::feed(double deltaX, double deltaY,
                                                           ScrollSwipePhase phase, double time) {
    switch (phase) {
    case ScrollSwipePhase::began:
        accumulated = 0;
        firedInGesture = false;
        break;
    case ScrollSwipePhase::changed:
        break;
    case ScrollSwipePhase::ended:
        accumulated = 0;
        firedInGesture = false;
        lastEvent = time;
        return std::nullopt;
    case ScrollSwipePhase::momentum:
        lastEvent = time;
        return std::nullopt;
    case ScrollSwipePhase::discrete:
        if (time - lastEvent > discreteResetGap) {
            accumulated = 0;
        }
        break;
    }
    std::optional<PageTurnDirection> fired;
    // Movement during the cooldown is dropped, not saved up. Otherwise, with a threshold of 60,
    // deltas of 25, 25 and 15 sum to 65 and turn to the next page.
    if (!firedInGesture && time - lastFire >= cooldown && std::abs(deltaX) > std::abs(deltaY)) {
        accumulated += deltaX;
        if (std::abs(accumulated) >= threshold) {
            fired = accumulated > 0 ? PageTurnDirection::next : PageTurnDirection::previous;
            lastFire = time;
            accumulated = 0;
            // Wheel events bring no end phase to clear the flag, so setting it for them would
            // block later turns.
            firedInGesture = phase != ScrollSwipePhase::discrete;
        }
    }
    lastEvent = time;
    return fired;
}

} // namespace tarvilo
