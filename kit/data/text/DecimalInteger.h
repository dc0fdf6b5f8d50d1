#pragma once

#include <QStringView>
#include <optional>
#include <string_view>

namespace tarvilo {

/// A text that is exactly an optional "+" or "-" followed by ASCII digits, read as a 64-bit integer; none
/// for anything else (spaces, other characters, an empty text) and for values beyond the 64-bit range.
std::optional<qint64> decimalInteger(QStringView text);
/// The same for a text in UTF-8 (or any encoding that writes ASCII as ASCII).
std::optional<qint64> decimalInteger(std::string_view text);

} // namespace tarvilo
