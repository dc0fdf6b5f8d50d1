#pragma once

#include <functional>

namespace tarvilo {

/// Where the study views run their store reads off the GUI thread. Views take a runner so that tests can
/// hold jobs back and run them when they choose; results come back to the view as queued calls.
struct BackgroundJobs {
    using Runner = std::function<void(std::function<void()> job)>;

    /// Runs each job on the application's global thread pool.
    static Runner threadPool();
};

} // namespace tarvilo
