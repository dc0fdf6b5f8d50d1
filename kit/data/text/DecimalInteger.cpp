#include "data/text/DecimalInteger.h"

#include <limits>

namespace tarvilo {

namespace {

/// `Text` is a std::basic_string_view; its characters are compared with ASCII code points only.
template <class Text> std::optional<qint64> decimal(Text text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text = text.substr(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // Accumulated as a negative number, whose range reaches one further than the positive one.
    qint64 value = 0;
    for (const auto c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        const int digit = static_cast<int>(c - '0');
        if (value < (std::numeric_limits<qint64>::min() + digit) / 10) {
            return std::nullopt;
        }
        value = value * 10 - digit;
    }
    if (!negative) {
        if (value == std::numeric_limits<qint64>::min()) {
            return std::nullopt;
        }
        value = -value;
    }
    return value;
}

} // namespace

std::optional<qint64> decimalInteger(QStringView text) {
    return decimal(std::u16string_view(text.utf16(), static_cast<std::size_t>(text.size())));
}

std::optional<qint64> decimalInteger(std::string_view text) {
    return decimal(text);
}

} // namespace tarvilo
