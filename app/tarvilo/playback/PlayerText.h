#pragma once

#include "data/recitation/Reciter.h"
#include "reader/playback/AyahRepeatMode.h"
#include "reader/playback/PlaybackNotice.h"

#include <QLocale>
#include <QString>

namespace tarvilo {

/// Interface texts of the recitation controls.
class PlayerText {
public:
    /// The title of a repeat mode in the interface language.
    static QString repeatTitle(AyahRepeatMode mode);
    /// The text of a playback notice; the surah it carries is not part of it. Missing audio reads as not
    /// downloaded yet where the program downloads reciters' audio (`downloadsAudio`), and as not available
    /// in this build where it does not.
    static QString notice(const PlaybackNotice& notice, bool downloadsAudio);
    /// A playback rate with at most two fraction digits (none when whole) in `locale`, then "×" with no
    /// space: 1×, 1.25× in English, 0,75× in Indonesian.
    static QString speedTitle(double rate, const QLocale& locale);
    /// The reciter's localized name and style joined as `MenuBarPlayerContent::reciterLine` joins them.
    static QString reciterName(const Reciter& reciter);
};

} // namespace tarvilo
