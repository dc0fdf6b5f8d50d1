#pragma once

#include "reader/navigation/LastReadPosition.h"
#include "support/DesktopHarness.h"

#include <QString>
#include <memory>
#include <optional>

namespace tarvilo::test {

/// What the end-to-end runs of the program share: the program with the real export's edition beside it,
/// a desktop to run it on, and the ways they look at the reader.
struct EndToEndProgram {
    QString program;
    std::unique_ptr<DesktopHarness> desktop;

    /// Makes both; skips the test, with the reason, when no desktop can run here or there is no edition
    /// (the caller returns when `IsSkipped()`).
    void prepare();

    /// A mushaf page as the accessible tree names it: its number in Arabic-Indic digits.
    static AccessibleQuery page(qint64 number);
    /// The last-read record in the program's settings file now.
    static std::optional<LastReadPosition> storedLastRead(const DesktopHarness& desktop);
};

} // namespace tarvilo::test
