/*
 * Translates a Qt key code into a page-turn key, and such a key into a turn direction. The two
 * steps are separate, so Shift matters in the second one alone, and there just for Space.
 */
#include "reader/navigation/PageTurnKey.h"

#include <Qt>

namespace tarvilo {

std::optional<PageTurnDirection> PageTurnKey::direction(bool shift) const {
    switch (value_) {
    case leftArrow:
    case pageDown:
        return PageTurnDirection::next;
    case rightArrow:
    case pageUp:
        return PageTurnDirection::previous;
    case space:
        return shift ? PageTurnDirection::previous : PageTurnDirection::next;
    }
    // The switch names every enumerator, so this covers a value outside the enumeration.
    return std::nullopt;
}

std::optional<PageTurnKey> PageTurnKey::fromQtKey(int key) {
    switch (key) {
    case Qt::Key_Left:
        return leftArrow;
    case Qt::Key_Right:
        return rightArrow;
    case Qt::Key_Space:
        return space;
    case Qt::Key_PageDown:
        return pageDown;
    case Qt::Key_PageUp:
        return pageUp;
    default:
        return std::nullopt;
    }
}

} // namespace tarvilo
