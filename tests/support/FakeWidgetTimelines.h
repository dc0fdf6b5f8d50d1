#pragma once

#include "platform/WidgetTimelines.h"

namespace tarvilo::test {

/// Counts the reload requests.
class FakeWidgetTimelines final : public WidgetTimelines {
public:
    int reloads = 0;

    void reloadAllTimelines() override { ++reloads; }
};

} // namespace tarvilo::test
