/*
 * Hit-tests a pointer position against the edge zones.
 */
#include "reader/focus/FocusReveal.h"

namespace tarvilo {

FocusReveal FocusReveal::at(std::optional<QPointF> location, QSizeF size) {
    if (!location) {
        return hidden();
    }
    const double x = location->x();
    const double y = location->y();
    const double width = size.width();
    if (x < 0 || y < 0 || x > width || y > size.height()) {
        return hidden();
    }
    // In an area 1000 wide, the point (900, 50) reveals previous (900 >= 880) and exit (900 >=
    // 720, 50 <= 64), but not next.
    return FocusReveal{x <= arrowZoneWidth, x >= width - arrowZoneWidth,
                       x >= width - exitZoneWidth && y <= exitZoneHeight};
}

FocusReveal FocusReveal::at(std::optional<QPointF> location, QSizeF size, bool isSearchOpen) {
    return isSearchOpen ? hidden() : at(location, size);
}

} // namespace tarvilo
