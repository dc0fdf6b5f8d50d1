/*
 * Gives each error kind a fixed Indonesian message. The results are string literals, so they need
 * no allocation and outlive the exception.
 */
#include "reader/navigation/ReadingDestinationError.h"

namespace tarvilo {

const char* ReadingDestinationError::what() const noexcept {
    switch (kind) {
    case Kind::emptyReference:
        return "rujukan kosong";
    case Kind::unrecognizedReference:
        return "rujukan tidak dikenali";
    case Kind::pageUnavailable:
        return "halaman tidak tersedia";
    case Kind::noLastRead:
        return "belum ada posisi terakhir dibaca";
    }
    // Covers a kind value outside the enumeration.
    return "tujuan baca tidak dapat ditentukan";
}

} // namespace tarvilo
