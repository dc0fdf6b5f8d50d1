#pragma once

#include "pagereader/ReadCommitTimer.h"

#include <functional>

namespace tarvilo::test {

/// A commit wait that fires only when the test says so: a page never counts as read because the machine was
/// slow to reach the next step of a test.
class FakeCommitTimer : public ReadCommitTimer {
public:
    void restart(std::function<void()> fire) override {
        fire_ = std::move(fire);
        ++restarts;
    }
    void stop() override { fire_ = nullptr; }
    void fire() {
        if (auto fire = fire_) {
            fire();
        }
    }
    bool isPending() const { return static_cast<bool>(fire_); }
    int restarts = 0;

private:
    std::function<void()> fire_;
};

} // namespace tarvilo::test
