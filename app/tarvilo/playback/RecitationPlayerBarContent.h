#pragma once

#include "playback/PlayerReciterChoice.h"

#include <QLocale>
#include <QString>
#include <optional>
#include <vector>

namespace tarvilo {

class AyahPlaybackController;
class MushafStore;
class PlayerContentCache;
class ReciterDownloads;

/// What the recitation player bar of a window shows, read from the window's controller.
struct RecitationPlayerBarContent {
    /// The reciter in use (`PlayerText::reciterName`).
    QString reciterName;
    /// The recited ayah's reference; none when nothing is recited.
    std::optional<QString> reference;
    /// The recited ayah's number over its surah's number of ayahs.
    std::optional<double> progress;
    bool isPlaying = false;
    QString repeatTitle;
    /// "player.repeat.label" with the repeat title.
    QString repeatLabel;
    QString speedTitle;
    /// "player.speed.label" with the speed title.
    QString speedLabel;
    /// The reciters with audio on disk (partial or complete), in built-in order; none without downloads.
    std::vector<PlayerReciterChoice> reciterChoices;
    /// The text of the controller's notice; none without one.
    std::optional<QString> notice;
    /// The notice is about missing audio that the program can download.
    bool noticeOffersDownloads = false;
    /// The reader shows another page than the recited one (and there is no notice).
    bool showsReturn = false;

    bool operator==(const RecitationPlayerBarContent&) const = default;

    /// The content of `controller`: references from `store` (none without one), reciter choices from
    /// `downloads` (none without, and then missing audio is not offered for download), the speed in `locale`.
    /// With a `cache`, names and the reference are read through it.
    static RecitationPlayerBarContent make(const AyahPlaybackController& controller, MushafStore* store,
                                           const ReciterDownloads* downloads, const QLocale& locale = QLocale(),
                                           PlayerContentCache* cache = nullptr);
};

} // namespace tarvilo
