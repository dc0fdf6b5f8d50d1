/*
 * Gives each error kind a fixed text; the literals have static lifetime, so the returned pointer
 * stays valid after the exception is gone.
 */
#include "audio/RecitationPlayerError.h"

namespace tarvilo {

const char* RecitationPlayerError::what() const noexcept {
    switch (kind) {
    case Kind::notDownloaded:
        return "the surah's audio is not downloaded";
    case Kind::noTiming:
        return "no timing data for the surah";
    case Kind::ayahNotInTiming:
        return "the ayah is not in the timing data";
    }
    return "recitation player error";
}

} // namespace tarvilo
