#pragma once

#include "reader/search/SearchDebounce.h"

#include <functional>

namespace tarvilo::test {

/// A debounce that never fires by itself: the test holds the pending call and runs it.
class FakeSearchDebounce final : public SearchDebounce {
public:
    explicit FakeSearchDebounce(std::function<void()>* pending) : pending_(pending) {}
    void restart(std::function<void()> fire) override { *pending_ = std::move(fire); }
    void stop() override { *pending_ = nullptr; }

private:
    std::function<void()>* pending_;
};

} // namespace tarvilo::test
