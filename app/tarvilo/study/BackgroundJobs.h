#pragma once

#include <functional>
#include <memory>

namespace tarvilo {

class BackgroundWork;

/// Where the study views run their store reads off the GUI thread. Views take a runner so that tests can
/// hold jobs back and run them when they choose; results come back to the view as queued calls. The reads
/// are short: a job started when the application quits finishes within the bound its background work is
/// shut down with.
struct BackgroundJobs {
    using Runner = std::function<void(std::function<void()> job)>;

    /// Runs each job on `work` (the shared background work when null); a job that has not begun when the work
    /// is shut down never runs.
    static Runner on(std::shared_ptr<BackgroundWork> work = nullptr);
};

} // namespace tarvilo
