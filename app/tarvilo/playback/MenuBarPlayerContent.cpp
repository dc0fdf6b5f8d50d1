#include "playback/MenuBarPlayerContent.h"

#include "readerview/AyahMenuOverlay.h"
#include "reader/playback/AyahPlaybackController.h"
#include "reader/tafsir/TopicAyahList.h"

namespace tarvilo {

namespace {

constexpr char16_t wordJoiner = u'\u2060';
constexpr char16_t noBreakSpace = u'\u00A0';
constexpr char16_t middleDot = u'\u00B7';

} // namespace

MenuBarPlayerContent MenuBarPlayerContent::make(const AyahPlaybackController& controller,
                                                MushafStore* store) {
    MenuBarPlayerContent content;
    const std::optional<MushafAyahKey> ayah = controller.playingAyah();
    if (ayah && store != nullptr) {
        content.reference = AyahMenuOverlay::reference(*ayah, *store);
    }
    const Reciter reciter = controller.reciter();
    content.reciterName = reciterLine(qtTrId(reciter.nameKey.toUtf8().constData()),
                                      qtTrId(reciter.styleKey.toUtf8().constData()));
    if (ayah && store != nullptr) {
        content.arabic = TopicAyahList::arabicText(*ayah, *store);
    }
    content.progress = controller.progress();
    content.isPlaying = controller.player().state() == RecitationPlayer::State::playing;
    content.page = controller.playingPage();
    return content;
}

QString MenuBarPlayerContent::reciterLine(const QString& name, const QString& style) {
    QString joined = name;
    joined.replace(u'-', QString(u'-') + QChar(wordJoiner));
    return joined + QChar(noBreakSpace) + QChar(middleDot) + QChar(noBreakSpace) + style;
}

NowPlayingInfo MenuBarPlayerContent::nowPlayingInfo(const QString& appName) const {
    QString artist = reciterName;
    artist.remove(QChar(wordJoiner));
    artist.replace(QChar(noBreakSpace), QChar(u' '));
    return NowPlayingInfo{reference.value_or(appName), artist, appName, NowPlayingInfo::mediaTypeAudio,
                          isPlaying ? 1.0 : 0.0};
}

} // namespace tarvilo
