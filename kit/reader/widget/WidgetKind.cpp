/*
 * Lists the widget kinds and holds the table of families each one comes in; supports searches that
 * table, so a change to a kind's sizes is made in one place.
 */
#include "reader/widget/WidgetKind.h"

#include <algorithm>

namespace tarvilo {

const std::vector<WidgetKind>& WidgetKind::allCases() {
    static const std::vector<WidgetKind> cases{continueReading, dailyAyah, khatam};
    return cases;
}

const std::vector<WidgetFamily>& WidgetKind::families() const {
    // Built on the first call and kept until the program ends, so the returned references stay
    // valid. The order matters, as the first entry is the default.
    static const std::vector<WidgetFamily> continueFamilies{WidgetFamily::small, WidgetFamily::medium};
    static const std::vector<WidgetFamily> dailyFamilies{WidgetFamily::medium, WidgetFamily::large};
    static const std::vector<WidgetFamily> khatamFamilies{WidgetFamily::small};
    switch (value_) {
    case continueReading:
        return continueFamilies;
    case dailyAyah:
        return dailyFamilies;
    case khatam:
        return khatamFamilies;
    }
    return khatamFamilies;
}

bool WidgetKind::supports(WidgetFamily family) const {
    const std::vector<WidgetFamily>& supported = families();
    return std::find(supported.begin(), supported.end(), family) != supported.end();
}

} // namespace tarvilo
