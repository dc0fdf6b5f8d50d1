/*
 * Holds a reduce-motion flag that set changes. It is stored before the signal is emitted, so slots
 * read the new value, and setting an equal value stays silent.
 */
#pragma once

#include "platform/MotionPreference.h"

namespace tarvilo::test {

/// A reduce-motion setting the test sets.
class FakeMotionPreference : public MotionPreference {
public:
    explicit FakeMotionPreference(bool reduces = false) : reduces_(reduces) {}

    bool reducesMotion() const override { return reduces_; }
    void set(bool reduces) {
        if (reduces != reduces_) {
            reduces_ = reduces;
            Q_EMIT reducesMotionChanged();
        }
    }

private:
    bool reduces_;
};

} // namespace tarvilo::test
