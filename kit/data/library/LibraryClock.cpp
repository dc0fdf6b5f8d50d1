/*
 * Cuts the system clock to whole microseconds, then divides: a count of 1500000 becomes 1.5.
 */
#include "data/library/LibraryClock.h"

#include <chrono>

namespace tarvilo {

double librarySystemNow() {
    const auto since1970 = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return static_cast<double>(since1970.count()) / 1e6;
}

} // namespace tarvilo
