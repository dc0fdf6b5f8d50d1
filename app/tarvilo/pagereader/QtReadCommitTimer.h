#pragma once

#include "pagereader/ReadCommitTimer.h"

#include <QTimer>

namespace tarvilo {

/// The read-commit wait on a precise single-shot Qt timer.
class QtReadCommitTimer : public ReadCommitTimer {
public:
    QtReadCommitTimer();

    void restart(std::function<void()> fire) override;
    void stop() override;

private:
    QTimer timer_;
    std::function<void()> fire_;
};

} // namespace tarvilo
