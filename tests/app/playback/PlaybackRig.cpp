/*
 * Builds the fixtures the playback tests share: placeholder audio files in temporary folders, even
 * one-second timings, a sample store and a controller on fake backends. The rig's constructor
 * works in dependency order: store, audio files, player with its timelines, reader, then the
 * controller that joins them. Because the timelines are worked out once from the store at that
 * point, a failure switched on in the store later does not touch them.
 */
#include "PlaybackRig.h"

#include "audio/AudioFileVerifier.h"
#include "audio/MPG123DurationReader.h"
#include "audio/NetworkAudioTransport.h"
#include "audio/RecitationPlayer.h"
#include "audio/ReciterDownloads.h"
#include "audio/ReciterAudioStorage.h"
#include "data/recitation/RecitationTimeline.h"
#include "data/mushaf/MushafModels.h"
#include "data/recitation/Reciter.h"
#include "support/MushafDatabaseBuilder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tarvilo::test {

namespace {

/// One second per ayah, shared evenly by its words.
RecitationTimeline sampleTimeline(qint64 surah, MushafStore& store) {
    std::vector<AyahTiming> ayahs;
    for (qint64 ayah = 1; ayah <= 7; ++ayah) {
        AyahTiming timing;
        timing.location = {surah, ayah};
        // Ayah 3, for example, runs from 2000 to 3000 ms, so the ayahs follow each other without a
        // gap.
        timing.fromMs = (ayah - 1) * 1000;
        timing.toMs = ayah * 1000;
        timing.durationMs = 1000;
        if (const std::optional<MushafAyah> words = store.ayah(surah, ayah); words && !words->words.empty()) {
            // Whole milliseconds: three words get 333 ms each and the last ends at 999, leaving 1
            // ms without a word. The check for an empty list above also keeps this from dividing
            // by zero; such an ayah keeps its times but has no segments.
            const qint64 share = 1000 / static_cast<qint64>(words->words.size());
            qint64 sequence = 0;
            for (const MushafWord& word : words->words) {
                const qint64 start = timing.fromMs + sequence * share;
                timing.segments.push_back({sequence, word.position, word.id, start, start + share});
                ++sequence;
            }
        }
        ayahs.push_back(timing);
    }
    return RecitationTimeline(surah, std::move(ayahs));
}

} // namespace

AudioOnDisk::AudioOnDisk(const OnDisk& surahsOnDisk) {
    const ReciterAudioStorage storage(folder.path());
    for (const auto& [id, surahs] : surahsOnDisk) {
        for (const int surah : surahs) {
            const QString path = storage.filePath(*Reciter::reciter(id), surah);
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            // The content is a placeholder, not playable sound; the file only has to exist at the
            // reciter's path.
            file.write("audio");
        }
    }
    downloads = std::make_unique<ReciterDownloads>(
        storage, std::make_shared<NetworkAudioTransport>(),
        std::make_shared<AudioFileVerifier>(std::make_shared<MPG123DurationReader>(), 3.0, 0.02),
        [](const Reciter&) {
            return std::vector<RecitationSurahAudio>{{1, QUrl(), QUrl(), 60}, {2, QUrl(), QUrl(), 60}};
        });
}

// Defined here because the header only forward-declares ReciterDownloads, and the unique_ptr needs
// the full type to delete it.
AudioOnDisk::~AudioOnDisk() = default;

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
        [timelines = std::vector<RecitationTimeline>{sampleTimeline(1, *store), sampleTimeline(2, *store)}](
            const Reciter&, qint64 surah) -> std::optional<RecitationTimeline> {
            // Only surahs 1 and 2 have timings, kept at indexes 0 and 1; the check guards the
            // subtraction and lookup below.
            if (surah < 1 || surah > 2) {
                return std::nullopt;
            }
            return timelines[static_cast<std::size_t>(surah - 1)];
        },
        backends.factory(), std::chrono::milliseconds(16));
    reader = std::make_unique<ReaderPosition>(1, 3);
    controller = std::make_unique<AyahPlaybackController>(player, reader.get(), store);
}

PlaybackRig::~PlaybackRig() {
    // The controller holds a raw pointer to the reader, so it has to go first.
    controller.reset();
    reader.reset();
}

void PlaybackRig::play(MushafAyahKey ayah) {
    controller->play(ayah);
    // The check is non-fatal, so a test goes on after a failed start and may report further
    // failures that follow from it.
    EXPECT_EQ(controller->player().state(), RecitationPlayer::State::playing);
}

} // namespace tarvilo::test
