#pragma once

#include <Qt>

class QLineEdit;

namespace tarvilo {

/// Aligns an editable field by whether its content is Arabic.
struct ArabicInputAlignment {
    /// Gives `field` the layout direction `direction` and aligns its text to the trailing edge when
    /// `isArabic`, to the leading edge otherwise (vertically centred).
    static void apply(QLineEdit& field, bool isArabic, Qt::LayoutDirection direction);
};

} // namespace tarvilo
