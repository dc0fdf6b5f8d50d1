#pragma once

#include <functional>

namespace tarvilo {

/// The clock of the library models: the current instant as seconds since 1970, the form in which the
/// library database keeps times. Injected so that tests choose the instants.
using LibraryClock = std::function<double()>;

/// The system clock, to the microsecond.
double librarySystemNow();

} // namespace tarvilo
