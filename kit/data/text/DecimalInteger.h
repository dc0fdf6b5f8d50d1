#pragma once

#include <QStringView>
#include <optional>

namespace tarvilo {

/// A text that is exactly an optional "+" or "-" followed by ASCII digits, read as a 64-bit integer; none
/// for anything else (spaces, other characters, an empty text) and for values beyond the 64-bit range.
std::optional<qint64> decimalInteger(QStringView text);

} // namespace tarvilo
