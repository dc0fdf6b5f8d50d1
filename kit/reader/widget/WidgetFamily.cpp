/*
 * Lists the widget families and maps each to its fixed size; a value outside the three cases gets
 * the small size.
 */
#include "reader/widget/WidgetFamily.h"

namespace tarvilo {

const std::vector<WidgetFamily>& WidgetFamily::allCases() {
    static const std::vector<WidgetFamily> cases{small, medium, large};
    return cases;
}

QSizeF WidgetFamily::size() const {
    switch (value_) {
    case small:
        return {170, 170};
    case medium:
        return {364, 170};
    case large:
        return {364, 382};
    }
    return {170, 170};
}

} // namespace tarvilo
