#pragma once

#include "reader/navigation/MushafAyahKey.h"

#include <QtGlobal>
#include <functional>
#include <optional>

namespace tarvilo {

/// When the verse-by-verse list follows the recitation: it scrolls to a newly recited ayah only while the
/// reader still stands on the page of the ayah recited before, so a reader who has moved away stays put.
class AyahPlaybackFollow {
public:
    AyahPlaybackFollow() = delete;

    /// The ayah to scroll to when the recited ayah changes from `previous` (on `previousPage`, when known) to
    /// `playing` while the reading position is on `activePage`: none when nothing plays or the ayah did not
    /// change; the new ayah when nothing played before, or when the previous ayah's page is the active page.
    static std::optional<MushafAyahKey> target(const std::optional<MushafAyahKey>& playing,
                                               const std::optional<MushafAyahKey>& previous,
                                               std::optional<qint64> previousPage, qint64 activePage);
    /// The ayah the list opens on for the recitation: the playing ayah when the list holds it.
    static std::optional<MushafAyahKey>
    initialAyah(const std::optional<MushafAyahKey>& playing,
                const std::function<bool(const MushafAyahKey&)>& contains);
};

} // namespace tarvilo
