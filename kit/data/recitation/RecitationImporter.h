#pragma once

#include "data/mushaf/QULSourceBytes.h"
#include "data/recitation/RecitationModels.h"
#include "data/recitation/RecitationSourceFiles.h"
#include "data/recitation/RecitationStore.h"
#include "data/recitation/ReciterAudioCorrection.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>
#include <set>
#include <variant>
#include <vector>

namespace tarvilo {

/// What one reciter's import wrote.
struct RecitationImportSummary {
    QString reciterID;
    qint64 surahs = 0;
    qint64 ayahs = 0;
    /// Word segments over all ayahs.
    qint64 segments = 0;
    /// Surah entries whose audio address the reciter's correction changed.
    qint64 correctedSurahs = 0;

    bool operator==(const RecitationImportSummary&) const = default;
};

/// The outcome of importing the timing exports of every reciter found in a folder.
struct RecitationImportResult {
    /// The summaries of the reciters written anew, in reciter order.
    struct Imported {
        std::vector<RecitationImportSummary> summaries;
        bool operator==(const Imported&) const = default;
    };
    /// Every reciter found was current; nothing written.
    struct AlreadyCurrent {
        bool operator==(const AlreadyCurrent&) const = default;
    };
    /// No reciter's export was found, or the data location is read-only.
    struct NoSource {
        bool operator==(const NoSource&) const = default;
    };
    /// The edition whose word ids the import validates against is not installed.
    struct MushafNotInstalled {
        bool operator==(const MushafNotInstalled&) const = default;
    };

    static RecitationImportResult imported(std::vector<RecitationImportSummary> summaries) {
        return {Imported{std::move(summaries)}};
    }
    static RecitationImportResult alreadyCurrent() { return {AlreadyCurrent{}}; }
    static RecitationImportResult noSource() { return {NoSource{}}; }
    static RecitationImportResult mushafNotInstalled() { return {MushafNotInstalled{}}; }

    std::variant<Imported, AlreadyCurrent, NoSource, MushafNotInstalled> value;

    bool operator==(const RecitationImportResult&) const = default;
};

/// Rebuilds one reciter's part of the recitation store from its QUL timing export ("surah.json" and
/// "segments.json", and the digest of a ZIP archive beside them). Every entry is checked against the surahs
/// of "surah.json" and the installed edition's word ids before the reciter's rows are replaced in one store
/// transaction, so a refused import leaves the store as it was. The digests of the two JSON files and the
/// fingerprint of the reciter's address correction make a repeated import of unchanged files a no-op. Runs
/// synchronously on the caller's thread.
class RecitationImporter {
public:
    /// `audioServer` is the server the address corrections apply to; none corrects nothing.
    explicit RecitationImporter(
        std::shared_ptr<RecitationStore> store,
        std::optional<QUrl> audioServer = ReciterAudioCorrection::configuredAudioServer());

    const std::shared_ptr<RecitationStore>& store() const { return store_; }

    /// `wordIds` maps "surah:ayah:position" of the installed edition to its word id. Returns none when the
    /// stored import is current and `force` is not set. Each file is read once; `check` sees its digest
    /// before it is used. Throws VarozaVmportError for bad input (nothing written), what `check` throws,
    /// and passes on the store's SQLiteStoreError.
    std::optional<RecitationImportSummary> importQUL(const RecitationSourceFiles& files,
                                                     const QHash<QString, qint64>& wordIds, bool force,
                                                     const QDateTime& now, const QULSourceCheck& check = {});

    /// The surah audio entries of a "surah.json", sorted by surah, with `reciterID`'s correction applied.
    static std::vector<RecitationSurahAudio> parseSurahs(const QByteArray& bytes, const QString& reciterID,
                                                         const std::optional<QUrl>& audioServer);
    /// The ayah timings of a "segments.json", sorted by surah and ayah, checked against the surahs that
    /// have audio and against `wordIds`.
    static std::vector<AyahTiming> parseSegments(const QByteArray& bytes, const std::set<qint64>& surahs,
                                                 const QHash<QString, qint64>& wordIds);

private:
    std::shared_ptr<RecitationStore> store_;
    std::optional<QUrl> audioServer_;
};

} // namespace tarvilo
