#include "design/components/ArabicInputAlignment.h"

#include <QLineEdit>

namespace tarvilo {

void ArabicInputAlignment::apply(QLineEdit& field, bool isArabic, Qt::LayoutDirection direction) {
    field.setLayoutDirection(direction);
    field.setAlignment((isArabic ? Qt::AlignTrailing : Qt::AlignLeading) | Qt::AlignVCenter);
}

} // namespace tarvilo
