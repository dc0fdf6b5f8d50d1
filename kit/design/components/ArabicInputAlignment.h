#pragma once

#include <Qt>

class QLineEdit;

namespace tarvilo {

/// Aligns an editable field by whether its content is Arabic.
struct ArabicInputAlignment {
    /// Gives `field` the layout direction `direction` and aligns its text to the field's trailing edge when
    /// `isArabic`, to its leading edge otherwise (vertically centred), whatever direction the text itself
    /// runs in.
    static void apply(QLineEdit& field, bool isArabic, Qt::LayoutDirection direction);
};

} // namespace tarvilo
