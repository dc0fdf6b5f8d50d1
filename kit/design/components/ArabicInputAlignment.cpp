#include "design/components/ArabicInputAlignment.h"

#include <QLineEdit>

namespace tarvilo {

void ArabicInputAlignment::apply(QLineEdit& field, bool isArabic, Qt::LayoutDirection direction) {
    field.setLayoutDirection(direction);
    // The edges are the field's, taken as absolute sides: a line edit reads leading and trailing against the
    // direction of its text, which would put Arabic typed into a left-to-right field on the left.
    const bool right = isArabic == (direction == Qt::LeftToRight);
    field.setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter);
}

} // namespace tarvilo
