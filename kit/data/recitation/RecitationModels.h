#pragma once

#include "data/tafsir/AyahLocation.h"

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <optional>
#include <vector>

namespace tarvilo {

// The timing values passed between the recitation importer, store and player. Times are whole milliseconds
// from the start of a surah's audio file.

/// One recited word of an ayah.
struct WordSegment {
    /// Place of the segment in the source's list for its ayah, from 0 (words may repeat or come out of
    /// order).
    qint64 sequence = 0;
    /// The word's position within its ayah.
    qint64 position = 0;
    qint64 wordId = 0;
    qint64 startMs = 0;
    qint64 endMs = 0;

    bool operator==(const WordSegment&) const = default;
};

/// One ayah's window in its surah's audio file, with its word segments in source order.
struct AyahTiming {
    AyahLocation location;
    qint64 fromMs = 0;
    qint64 toMs = 0;
    /// The source's duration of the ayah (not recomputed from the window).
    qint64 durationMs = 0;
    std::vector<WordSegment> segments;

    bool operator==(const AyahTiming&) const = default;
};

/// One surah's audio file of one reciter.
struct RecitationSurahAudio {
    qint64 surah = 0;
    /// The address to download: the source's address after the reciter's correction.
    QUrl audioURL;
    /// The address exactly as the timing source gave it.
    QUrl sourceAudioURL;
    /// Length of the file in whole seconds.
    qint64 durationSeconds = 0;

    bool wasCorrected() const { return audioURL != sourceAudioURL; }
    bool operator==(const RecitationSurahAudio&) const = default;
};

/// Everything one import writes for one reciter.
struct RecitationDataset {
    std::vector<RecitationSurahAudio> surahs;
    std::vector<AyahTiming> ayahs;

    bool operator==(const RecitationDataset&) const = default;
};

/// The ayah, and the word when one has started, being recited at a moment.
struct RecitationPosition {
    AyahLocation location;
    /// Present exactly when `wordId` is.
    std::optional<qint64> wordPosition;
    std::optional<qint64> wordId;

    bool operator==(const RecitationPosition&) const = default;
};

/// Which timing export a reciter's stored data came from.
struct RecitationSourceRecord {
    QString reciterID;
    QString surahFileMD5;
    QString segmentsFileMD5;
    std::optional<QString> archiveMD5;
    /// Fingerprint of the audio-address rule applied, none when the reciter has no rule.
    std::optional<QString> urlCorrection;
    QDateTime importedAt;

    bool operator==(const RecitationSourceRecord&) const = default;
};

} // namespace tarvilo
