#pragma once

#include <Qt>

namespace tarvilo {

/// The phase of one scroll event as the page-swipe recogniser reads it.
enum class ScrollSwipePhase {
    /// A trackpad gesture started.
    began,
    /// A trackpad gesture moved.
    changed,
    /// A trackpad gesture ended (a cancelled gesture counts as ended).
    ended,
    /// Inertial events after the fingers lifted.
    momentum,
    /// An event outside any gesture, such as a mouse wheel step.
    discrete,
};

/// The phase of a wheel event (QWheelEvent::phase()); an event without a phase is discrete.
ScrollSwipePhase scrollSwipePhase(Qt::ScrollPhase phase);

} // namespace tarvilo
