/*
 * Reads a controller into a plain value whose members can be compared to tell whether anything
 * shown has changed. Names and texts go through a cache, and the reciter line carries characters
 * against line breaks that are taken out again for the desktop's display.
 */
#include "playback/MenuBarPlayerContent.h"

#include "playback/PlayerContentCache.h"
#include "reader/playback/AyahPlaybackController.h"

namespace tarvilo {

namespace {

constexpr char16_t wordJoiner = u'\u2060';
constexpr char16_t noBreakSpace = u'\u00A0';
constexpr char16_t middleDot = u'\u00B7';

} // namespace

MenuBarPlayerContent MenuBarPlayerContent::make(const AyahPlaybackController& controller, MushafStore* store,
                                                PlayerContentCache* cache) {
    MenuBarPlayerContent content;
    const std::optional<MushafAyahKey> ayah = controller.playingAyah();
    // Stands in for a missing cache during this call, so both cases read the same way.
    PlayerContentCache once;
    PlayerContentCache& texts = cache != nullptr ? *cache : once;
    content.reference = texts.reference(ayah, store);
    content.reciterName = texts.reciterName(controller.reciter());
    content.arabic = texts.arabic(ayah, store);
    content.progress = controller.progress();
    content.isPlaying = controller.player().state() == RecitationPlayer::State::playing;
    content.page = controller.playingPage();
    return content;
}

QString MenuBarPlayerContent::reciterLine(const QString& name, const QString& style) {
    QString joined = name;
    // The joiner goes after the hyphen, where a line could break: "A-B" keeps its hyphen and gains
    // one invisible character.
    joined.replace(u'-', QString(u'-') + QChar(wordJoiner));
    return joined + QChar(noBreakSpace) + QChar(middleDot) + QChar(noBreakSpace) + style;
}

NowPlayingInfo MenuBarPlayerContent::nowPlayingInfo(const QString& appName) const {
    QString artist = reciterName;
    // Undoes the characters reciterLine() adds, leaving ordinary spaces around the middle dot.
    artist.remove(QChar(wordJoiner));
    artist.replace(QChar(noBreakSpace), QChar(u' '));
    return NowPlayingInfo{reference.value_or(appName), artist, appName, NowPlayingInfo::mediaTypeAudio,
                          isPlaying ? 1.0 : 0.0};
}

} // namespace tarvilo
