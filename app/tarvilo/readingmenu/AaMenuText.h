#pragma once

#include <QString>

namespace tarvilo {

/// Texts of the reading menu.
class AaMenuText {
public:
    /// The page font scale as a percentage in the "aa.fontSize.value" format: the scale times 100, rounded
    /// to a whole number, halves away from zero (1.0 gives 100, 0.8 gives 80).
    static QString fontSizePercent(double scale);
};

} // namespace tarvilo
