#include "study/BackgroundJobs.h"

#include "data/download/BackgroundWork.h"

namespace tarvilo {

BackgroundJobs::Runner BackgroundJobs::on(std::shared_ptr<BackgroundWork> work) {
    return [run = BackgroundWork::runner(std::move(work))](std::function<void()> job) {
        run([job = std::move(job)](std::stop_token stop) {
            // A read that had not begun when the application quit is dropped.
            if (!stop.stop_requested()) {
                job();
            }
        });
    };
}

} // namespace tarvilo
