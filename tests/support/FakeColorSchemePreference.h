/*
 * Holds a dark flag that set changes. The new value is stored before the signal goes out, so a
 * slot reading prefersDark sees it; setting the same value emits nothing.
 */
#pragma once

#include "platform/ColorSchemePreference.h"

namespace tarvilo::test {

/// A desktop appearance the test sets.
class FakeColorSchemePreference : public ColorSchemePreference {
public:
    explicit FakeColorSchemePreference(bool dark = false) : dark_(dark) {}

    bool prefersDark() const override { return dark_; }
    void set(bool dark) {
        if (dark != dark_) {
            dark_ = dark;
            Q_EMIT prefersDarkChanged();
        }
    }

private:
    bool dark_;
};

} // namespace tarvilo::test
