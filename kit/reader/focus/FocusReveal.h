#pragma once

#include <QPointF>
#include <QSizeF>
#include <optional>

namespace tarvilo {

/// Which edge controls the pointer reveals over the reading area while focus mode is on. The next page lies
/// to the left, so the next-page arrow sits at the left edge and the previous-page arrow at the right; the
/// exit button sits in the top right corner. Zones may overlap.
struct FocusReveal {
    /// Show the next-page control at the left edge.
    bool next = false;
    /// Show the previous-page control at the right edge.
    bool previous = false;
    /// Show the exit button in the top right corner.
    bool exit = false;

    static constexpr double arrowZoneWidth = 120;
    static constexpr double exitZoneWidth = 280;
    static constexpr double exitZoneHeight = 64;

    /// Nothing shown.
    static constexpr FocusReveal hidden() { return FocusReveal{}; }

    bool operator==(const FocusReveal&) const = default;

    /// The controls a pointer location (origin at the area's top left, y downwards) reveals in an area of
    /// `size`; nothing without a location or outside the area (edges included in it).
    static FocusReveal at(std::optional<QPointF> location, QSizeF size);
    /// Nothing while search is open; else as above.
    static FocusReveal at(std::optional<QPointF> location, QSizeF size, bool isSearchOpen);
};

} // namespace tarvilo
