/*
 * Takes a snapshot of the controller, its player and the downloads as plain values and finished
 * strings. Nothing in the result points back at its sources, so it has to be made again after a
 * change, and two snapshots can be compared member by member.
 */
#include "playback/RecitationPlayerBarContent.h"

#include "audio/ReciterDownloads.h"
#include "playback/PlayerContentCache.h"
#include "playback/PlayerText.h"
#include "reader/playback/AyahPlaybackController.h"

namespace tarvilo {

RecitationPlayerBarContent RecitationPlayerBarContent::make(const AyahPlaybackController& controller,
                                                            MushafStore* store, const ReciterDownloads* downloads,
                                                            const QLocale& locale, PlayerContentCache* cache) {
    PlayerContentCache once;
    // Without a caller's cache, a temporary one serves this call, so the code below has a single
    // path.
    PlayerContentCache& texts = cache != nullptr ? *cache : once;
    RecitationPlayerBarContent content;
    const Reciter reciter = controller.reciter();
    content.reciterName = texts.reciterName(reciter);
    content.reference = texts.reference(controller.playingAyah(), store);
    content.progress = controller.progress();
    content.isPlaying = controller.player().state() == RecitationPlayer::State::playing;
    content.repeatTitle = PlayerText::repeatTitle(controller.repeatMode());
    content.repeatLabel = qtTrId("player.repeat.label").arg(content.repeatTitle);
    content.speedTitle = PlayerText::speedTitle(controller.player().rate(), locale);
    content.speedLabel = qtTrId("player.speed.label").arg(content.speedTitle);
    if (downloads != nullptr) {
        for (const Reciter& candidate : Reciter::all()) {
            if (!downloads->status(candidate).isNotDownloaded()) {
                // The mark goes to the reciter in use; if that one has no audio on disk it gets no
                // entry, and no choice is marked.
                content.reciterChoices.push_back({candidate.id, texts.reciterName(candidate), candidate == reciter});
            }
        }
    }
    if (const std::optional<PlaybackNotice>& notice = controller.notice()) {
        // Without reciter downloads the Downloads tab has nothing to offer: the notice says so and leads
        // nowhere.
        content.notice = PlayerText::notice(*notice, downloads != nullptr);
        // Missing timing is not cured by a download, so noTiming gives false even with downloads
        // present, while notDownloaded gives true.
        content.noticeOffersDownloads =
            downloads != nullptr && notice->kind != PlaybackNotice::Kind::noTiming;
    } else {
        // Set only without a notice, so the two never show together.
        content.showsReturn = controller.isAwayFromPlayback();
    }
    return content;
}

} // namespace tarvilo
