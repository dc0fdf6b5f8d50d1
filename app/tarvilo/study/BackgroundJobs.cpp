#include "study/BackgroundJobs.h"

#include <QThreadPool>

namespace tarvilo {

BackgroundJobs::Runner BackgroundJobs::threadPool() {
    return [](std::function<void()> job) { QThreadPool::globalInstance()->start(std::move(job)); };
}

} // namespace tarvilo
