#pragma once

#include "reader/navigation/MushafAyahKey.h"
#include "reader/navigation/ReaderPosition.h"
#include "reader/playback/AyahPlaybackController.h"
#include "support/FakeAudioPlaybackBackend.h"
#include "support/FaultyMushafStore.h"

#include <QTemporaryDir>
#include <memory>

namespace tarvilo::test {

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
