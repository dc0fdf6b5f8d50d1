#pragma once

#include "audio/RecitationPlayer.h"
#include "data/recitation/Reciter.h"
#include "reader/navigation/MushafAyahKey.h"
#include "reader/playback/AyahRepeatMode.h"
#include "reader/playback/PlaybackNotice.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace tarvilo {

class MushafStore;
class ReaderPosition;

/// Recitation that follows the reader of one window: starts at an ayah with a suitable reciter, repeats
/// each ayah once, three times or endlessly, continues into the next surah, steps between ayahs, changes
/// speed and reciter, and moves the window's reading position with the recited ayah, word and page. When
/// recitation cannot start it keeps a notice for the interface instead of failing. Lives on the GUI thread.
///
/// The controller owns its player. Positions reach the reading position synchronously, in the same turn of
/// the event loop in which the player reads its clock.
class AyahPlaybackController : public QObject {
    Q_OBJECT

public:
    /// The speeds cycleSpeed() steps through.
    static constexpr std::array<double, 4> speeds{0.75, 1.0, 1.25, 1.5};
    static constexpr qint64 surahCount = 114;

    /// Takes ownership of `player` and becomes its listener. The reader and the store are the window's.
    AyahPlaybackController(RecitationPlayer* player, ReaderPosition* reader,
                           std::shared_ptr<MushafStore> store, QObject* parent = nullptr);
    ~AyahPlaybackController() override;

    RecitationPlayer& player() const { return *player_; }

    AyahRepeatMode repeatMode() const { return repeatMode_; }
    const std::optional<PlaybackNotice>& notice() const { return notice_; }
    const std::optional<QString>& preferredReciterID() const { return preferredReciterID_; }
    /// Recitation never restarts for this alone.
    void setPreferredReciterID(const std::optional<QString>& id);
    /// Told of the reciter the user chose with choose().
    std::function<void(const Reciter&)> onReciterChoice;

    /// The player is not idle, or a notice is present.
    bool isPresented() const;
    bool isPlaying() const;
    /// The loaded reciter, else the preferred one, else the default.
    Reciter reciter() const;
    double speed() const;
    std::optional<MushafAyahKey> playingAyah() const;
    std::optional<qint64> playingPage() const;
    bool isAwayFromPlayback() const;
    /// The playing ayah's number over its surah's number of ayahs; none without a playing ayah or count.
    std::optional<double> progress() const;

    /// The ayah recitation is in, as last reported.
    const std::optional<MushafAyahKey>& currentAyah() const { return currentAyah_; }
    /// Recitations of the current ayah finished since it became current.
    int loops() const { return loops_; }

    /// Starts at an ayah: the preferred reciter alone, or without one the default and then the others.
    void play(const MushafAyahKey& ayah);
    /// Starts at the first ayah of the lowest visible page.
    void playVisiblePage();
    /// The first ayah that begins on the page, else the ayah continuing onto it; none for a page without
    /// words or a failing read.
    std::optional<MushafAyahKey> firstAyah(qint64 page) const;
    /// Pauses, resumes, or starts at the selection (else at the visible page).
    void toggle();
    void pause();
    void resume();
    void stop();
    void dismissNotice();
    void nextAyah();
    void previousAyah();
    void cycleRepeat();
    void cycleSpeed();
    void setSpeed(double speed);
    /// Switches to the reciter at the current ayah, or only records the choice when not reciting.
    void choose(const Reciter& reciter);
    /// Brings the reader back to the playing page.
    void returnToPlayback();

Q_SIGNALS:
    void repeatModeChanged();
    void noticeChanged();
    void preferredReciterIDChanged();
    void isPresentedChanged();
    /// The player's state changed (isPlaying may have).
    void stateChanged();
    void reciterChanged();
    void speedChanged();
    /// playingAyah and progress.
    void playingAyahChanged();
    /// playingPage and isAwayFromPlayback.
    void playingPageChanged();

private:
    struct PageCache {
        MushafAyahKey ayah;
        std::map<qint64, qint64> pages;
    };
    class Seeking;

    void start(const MushafAyahKey& ayah);
    std::optional<PlaybackNotice> begin(const Reciter& reciter, const MushafAyahKey& ayah);
    void handlePosition(const std::optional<RecitationPosition>& position);
    void handleState(RecitationPlayer::State state);
    void advanceSurah(qint64 finished);
    void forward(const MushafAyahKey& ayah, std::optional<qint64> wordId);
    void resetRun();
    void seekIgnoringFailure(const MushafAyahKey& ayah);
    std::optional<qint64> ayahCount(qint64 surah) const;
    void setNotice(const std::optional<PlaybackNotice>& notice);
    void updatePresented();

    RecitationPlayer* player_;
    QPointer<ReaderPosition> reader_;
    std::shared_ptr<MushafStore> store_;

    AyahRepeatMode repeatMode_ = AyahRepeatMode::once;
    std::optional<PlaybackNotice> notice_;
    std::optional<QString> preferredReciterID_;

    std::optional<MushafAyahKey> currentAyah_;
    int loops_ = 0;
    bool isSeeking_ = false;
    std::optional<qint64> lastPage_;
    std::optional<PageCache> pageCache_;
    mutable std::map<qint64, qint64> ayahCounts_;
    bool presented_ = false;
};

} // namespace tarvilo
