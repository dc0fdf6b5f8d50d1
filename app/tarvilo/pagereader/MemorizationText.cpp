#include "pagereader/MemorizationText.h"

#include <QLocale>

namespace tarvilo {

QString MemorizationText::progress(int revealed, int total) {
    // Numbers in the interface language's digits.
    const QLocale locale;
    return qtTrId("memorization.progress").arg(locale.toString(revealed), locale.toString(total));
}

} // namespace tarvilo
