#include "PlaybackRig.h"

#include "audio/RecitationPlayer.h"
#include "audio/ReciterAudioStorage.h"
#include "data/recitation/RecitationTimeline.h"
#include "data/recitation/Reciter.h"
#include "support/MushafDatabaseBuilder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tarvilo::test {

namespace {

RecitationTimeline sampleTimeline(qint64 surah) {
    std::vector<AyahTiming> ayahs;
    for (qint64 ayah = 1; ayah <= 7; ++ayah) {
        AyahTiming timing;
        timing.location = {surah, ayah};
        timing.fromMs = (ayah - 1) * 1000;
        timing.toMs = ayah * 1000;
        timing.durationMs = 1000;
        ayahs.push_back(timing);
    }
    return RecitationTimeline(surah, std::move(ayahs));
}

} // namespace

PlaybackRig::PlaybackRig() : store(std::make_shared<FaultyMushafStore>(sampleMushafDataset())) {
    const ReciterAudioStorage storage(audio.path());
    for (const Reciter& reciter : Reciter::all()) {
        for (int surah : {1, 2}) {
            const QString path = storage.filePath(reciter, surah);
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("audio");
        }
    }
    auto* player = new RecitationPlayer(
        storage,
        [](const Reciter&, qint64 surah) -> std::optional<RecitationTimeline> {
            if (surah < 1 || surah > 2) {
                return std::nullopt;
            }
            return sampleTimeline(surah);
        },
        backends.factory(), std::chrono::milliseconds(16));
    reader = std::make_unique<ReaderPosition>(1, 3);
    controller = std::make_unique<AyahPlaybackController>(player, reader.get(), store);
}

PlaybackRig::~PlaybackRig() {
    controller.reset();
    reader.reset();
}

void PlaybackRig::play(MushafAyahKey ayah) {
    controller->play(ayah);
    EXPECT_EQ(controller->player().state(), RecitationPlayer::State::playing);
}

} // namespace tarvilo::test
