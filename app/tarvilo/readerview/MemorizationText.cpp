/*
 * Builds the memorization progress text, revealed count before the total.
 */
#include "readerview/MemorizationText.h"

namespace tarvilo {

QString MemorizationText::progress(int revealed, int total) {
    return qtTrId("memorization.progress").arg(revealed).arg(total);
}

} // namespace tarvilo
