/*
 * Decides, from values passed in and without any state, which ayah the list should scroll to or
 * open on.
 */
#include "reader/ayah/AyahPlaybackFollow.h"

namespace tarvilo {

std::optional<MushafAyahKey> AyahPlaybackFollow::target(const std::optional<MushafAyahKey>& playing,
                                                        const std::optional<MushafAyahKey>& previous,
                                                        std::optional<qint64> previousPage,
                                                        qint64 activePage) {
    if (!playing) {
        return std::nullopt;
    }
    if (!previous) {
        return playing;
    }
    if (*playing == *previous) {
        return std::nullopt;
    }
    // An unknown previous page counts as having moved away. With the previous ayah on page 3,
    // active page 3 follows and active page 7 does not.
    if (previousPage && *previousPage == activePage) {
        return playing;
    }
    return std::nullopt;
}

std::optional<MushafAyahKey>
AyahPlaybackFollow::initialAyah(const std::optional<MushafAyahKey>& playing,
                                const std::function<bool(const MushafAyahKey&)>& contains) {
    // Calling an empty `std::function` throws, so `contains` is tested before it is called.
    if (playing && contains && contains(*playing)) {
        return playing;
    }
    return std::nullopt;
}

} // namespace tarvilo
