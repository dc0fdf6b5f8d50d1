#pragma once

#include <QString>

namespace tarvilo {

/// The progress text of the memorization bar.
class MemorizationText {
public:
    MemorizationText() = delete;

    /// "memorization.progress" with the revealed count first and the total second.
    static QString progress(int revealed, int total);
};

} // namespace tarvilo
