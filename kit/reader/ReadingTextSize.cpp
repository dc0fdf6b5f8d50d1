/*
 * Gives each text size its factor and steps to the neighbouring sizes.
 */
#include "reader/ReadingTextSize.h"

namespace tarvilo {

double ReadingTextSize::scale() const {
    switch (value_) {
    case small:
        return 1.0;
    case standard:
        return 1.15;
    case large:
        return 1.3;
    case larger_:
        return 1.5;
    case largest:
        return 1.75;
    }
    return 1.0;
}

std::optional<ReadingTextSize> ReadingTextSize::larger() const {
    if (value_ == largest) {
        return std::nullopt;
    }
    // Stepping relies on the enumerators being consecutive and ordered from smallest to largest:
    // standard (1) + 1 is large (2). The check above keeps the cast within the cases.
    return ReadingTextSize(static_cast<Value>(value_ + 1));
}

std::optional<ReadingTextSize> ReadingTextSize::smaller() const {
    if (value_ == small) {
        return std::nullopt;
    }
    return ReadingTextSize(static_cast<Value>(value_ - 1));
}

} // namespace tarvilo
