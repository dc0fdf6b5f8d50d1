/*
 * Turns playback values into translated or locale-formatted strings. The functions keep no state;
 * translations are looked up at each call, so the result follows the translators installed at that
 * moment.
 */
#include "playback/PlayerText.h"

#include "playback/MenuBarPlayerContent.h"

#include <QCoreApplication>
#include <cmath>

namespace tarvilo {

QString PlayerText::repeatTitle(AyahRepeatMode mode) {
    switch (mode) {
    case AyahRepeatMode::once:
        return qtTrId("player.repeat.once");
    case AyahRepeatMode::three:
        return qtTrId("player.repeat.three");
    case AyahRepeatMode::endless:
        return qtTrId("player.repeat.endless");
    }
    // Reached for a value outside the enumerators, which then reads as the single repeat.
    return qtTrId("player.repeat.once");
}

QString PlayerText::notice(const PlaybackNotice& notice, bool downloadsAudio) {
    switch (notice.kind) {
    case PlaybackNotice::Kind::notDownloaded:
        // The same notice has two wordings, so the caller has to say whether audio can be
        // downloaded at all.
        return downloadsAudio ? qtTrId("player.notice.notDownloaded") : qtTrId("player.notice.unavailable");
    case PlaybackNotice::Kind::nextSurahNotDownloaded:
        return downloadsAudio ? qtTrId("player.notice.nextSurah")
                              : qtTrId("player.notice.nextSurah.unavailable");
    case PlaybackNotice::Kind::noTiming:
        return qtTrId("player.notice.noTiming");
    }
    return qtTrId("player.notice.noTiming");
}

QString PlayerText::speedTitle(double rate, const QLocale& locale) {
    // Rounded to two fraction digits first, then written as short as it reads back: 1 → "1", 1.5 → "1.5".
    const double rounded = std::round(rate * 100) / 100;
    // Works on a copy, since the caller's locale is const; dropping group separators keeps a rate
    // free of them. A rate of 1.256 becomes 126 / 100 and reads as 1.26 before the sign.
    QLocale plain = locale;
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    return plain.toString(rounded, 'f', QLocale::FloatingPointShortest) + QChar(u'\u00D7');
}

QString PlayerText::reciterName(const Reciter& reciter) {
    return MenuBarPlayerContent::reciterLine(qtTrId(reciter.nameKey.toUtf8().constData()),
                                             qtTrId(reciter.styleKey.toUtf8().constData()));
}

} // namespace tarvilo
