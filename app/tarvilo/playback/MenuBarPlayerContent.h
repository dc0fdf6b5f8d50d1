#pragma once

#include "platform/NowPlayingCenter.h"

#include <QString>
#include <QtGlobal>
#include <optional>

namespace tarvilo {

class AyahPlaybackController;
class MushafStore;
class PlayerContentCache;

/// What the desktop's now-playing display and the menu-bar player show of a recitation controller.
struct MenuBarPlayerContent {
    /// The recited ayah's reference ("QS. Al-Baqarah: 255"); none when nothing is recited or no store is
    /// known.
    std::optional<QString> reference;
    /// The reciter in use: its name, U+00A0 U+00B7 U+00A0 and its style; a word joiner (U+2060) follows
    /// every hyphen of the name, so a line never breaks there.
    QString reciterName;
    /// The recited ayah's Arabic words; none when nothing is recited, no store is known or it cannot be read.
    std::optional<QString> arabic;
    /// The recited ayah's number over the number of ayahs of its surah.
    std::optional<double> progress;
    bool isPlaying = false;
    /// The mushaf page of the recited ayah.
    std::optional<qint64> page;

    bool operator==(const MenuBarPlayerContent&) const = default;

    /// The snapshot of `controller`, with references and Arabic text from `store` when there is one; with a
    /// `cache`, names and the recited ayah's texts are read through it.
    static MenuBarPlayerContent make(const AyahPlaybackController& controller, MushafStore* store,
                                     PlayerContentCache* cache = nullptr);

    /// The reciter line of a localized name and style.
    static QString reciterLine(const QString& name, const QString& style);

    /// The five entries the desktop shows: the reference (else the application name) as title, the reciter
    /// line as plain text as artist, the application name as album, the media type audio and the rate 1.0
    /// while playing (0.0 otherwise) whatever the speed.
    NowPlayingInfo nowPlayingInfo(const QString& appName) const;
};

} // namespace tarvilo
