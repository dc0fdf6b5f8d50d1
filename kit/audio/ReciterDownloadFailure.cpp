/*
 * Reads the surah number from whichever variant alternative carries one; storage and missing-data
 * failures have none.
 */
#include "audio/ReciterDownloadFailure.h"

namespace tarvilo {

int ReciterDownloadFailure::surah() const {
    if (const auto* failure = std::get_if<Verification>(&value)) {
        return failure->surah;
    }
    if (const auto* failure = std::get_if<Network>(&value)) {
        return failure->surah;
    }
    return 0;
}

} // namespace tarvilo
