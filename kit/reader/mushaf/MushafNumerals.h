#pragma once

#include <QString>

namespace tarvilo {

/// Numbers as printed on mushaf pages.
struct MushafNumerals {
    /// The number in decimal with Arabic-Indic digits (U+0660 to U+0669); a minus sign stays "-".
    static QString arabicIndic(qint64 number);
};

} // namespace tarvilo
