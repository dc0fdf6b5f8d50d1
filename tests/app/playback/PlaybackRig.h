#pragma once

#include "reader/navigation/MushafAyahKey.h"
#include "reader/navigation/ReaderPosition.h"
#include "reader/playback/AyahPlaybackController.h"
#include "support/FakeAudioPlaybackBackend.h"
#include "support/FaultyMushafStore.h"

#include <QString>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <vector>

namespace tarvilo {
class ReciterDownloads;
}

namespace tarvilo::test {

using OnDisk = std::map<QString, std::vector<int>>;

/// The reciter downloads over an audio folder of the test's own, in which every reciter's audio is
/// surahs 1 and 2 and the files of `OnDisk` (surahs by reciter identifier) are written: both make a
/// reciter complete, one partial, none not downloaded.
struct AudioOnDisk {
    explicit AudioOnDisk(const OnDisk& surahsOnDisk);
    ~AudioOnDisk();

    QTemporaryDir folder;
    std::unique_ptr<ReciterDownloads> downloads;
};

/// One window's recitation over the small sample mushaf (surah 1 on page 1, surah 2 on pages 2 and 3, seven
/// ayahs each): audio files of both surahs for every reciter, one second of timing per ayah, fake backends.
struct PlaybackRig {
    PlaybackRig();
    ~PlaybackRig();

    /// Starts recitation at `ayah` and checks that it plays.
    void play(MushafAyahKey ayah);

    QTemporaryDir audio;
    FakeAudioPlaybackFactory backends;
    std::shared_ptr<FaultyMushafStore> store;
    std::unique_ptr<ReaderPosition> reader;
    std::unique_ptr<AyahPlaybackController> controller;
};

} // namespace tarvilo::test
