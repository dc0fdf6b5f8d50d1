#pragma once

#include <exception>
#include <stop_token>

namespace tarvilo {

/// Work that gave up part way because its stop token fired (the application quits): whatever it was building
/// is left as it was before it began, and its outcome is dropped.
struct BackgroundWorkStopped : std::exception {
    const char* what() const noexcept override { return "pekerjaan dihentikan"; }

    /// Throws when `stop` has fired; the work calls it between its steps.
    static void throwIfRequested(const std::stop_token& stop) {
        if (stop.stop_requested()) {
            throw BackgroundWorkStopped();
        }
    }
};

} // namespace tarvilo
