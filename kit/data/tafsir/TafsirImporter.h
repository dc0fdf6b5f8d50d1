#pragma once

#include "data/mushaf/QULSourceBytes.h"
#include "data/tafsir/AyahLocation.h"
#include "data/tafsir/TafsirModels.h"
#include "data/tafsir/TafsirSourceFiles.h"
#include "data/tafsir/TafsirStore.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <map>
#include <memory>
#include <set>
#include <variant>
#include <vector>

namespace tarvilo {

/// The number of items written per resource key in one import run.
struct TafsirImportSummary {
    std::map<QString, qint64> resources;
    bool operator==(const TafsirImportSummary&) const = default;
};

/// The outcome of a tafsir import.
struct TafsirImportResult {
    struct Imported {
        TafsirImportSummary summary;
        bool operator==(const Imported&) const = default;
    };
    struct AlreadyCurrent {
        bool operator==(const AlreadyCurrent&) const = default;
    };
    struct NoSource {
        bool operator==(const NoSource&) const = default;
    };
    struct MushafNotInstalled {
        bool operator==(const MushafNotInstalled&) const = default;
    };

    static TafsirImportResult imported(TafsirImportSummary summary) { return {Imported{std::move(summary)}}; }
    static TafsirImportResult alreadyCurrent() { return {AlreadyCurrent{}}; }
    static TafsirImportResult noSource() { return {NoSource{}}; }
    static TafsirImportResult mushafNotInstalled() { return {MushafNotInstalled{}}; }

    std::variant<Imported, AlreadyCurrent, NoSource, MushafNotInstalled> value;

    bool operator==(const TafsirImportResult&) const = default;
};

/// Builds the study content database from the tafsir, similar-ayah, topic and theme files of a QUL export.
/// Each file whose digest differs from its recorded one (or every file when forced) is read and checked
/// against the installed mushaf's ayahs; only when every changed file is sound are they written, one store
/// transaction per resource. Runs synchronously on the caller's thread.
class TafsirImporter {
public:
    using AyahSet = std::set<AyahLocation>;

    explicit TafsirImporter(std::shared_ptr<TafsirStore> store);

    /// Each file is read once; `check` sees its digest before it is used. Throws VarozaVmportError naming
    /// the file and entry at fault, the store's SQLiteStoreError, or what `check` throws.
    TafsirImportResult importQUL(const TafsirSourceFiles& files, const AyahSet& validAyahs, bool force,
                                 const QDateTime& now, const QULSourceCheck& check = {});

    // Each reader reads its file whole (within its kind's limit) and parses those bytes; a database is
    // opened from them, never from the file again.

    /// The passages of a QUL tafsir database, sorted by first ayah; the rows must cover exactly `validAyahs`.
    static std::vector<TafsirPassage> readTafsir(const QString& path, const QString& id,
                                                 const AyahSet& validAyahs);
    static std::vector<TafsirPassage> readTafsir(const QULSourceBytes& source, const QString& id,
                                                 const AyahSet& validAyahs);
    /// The similar ayahs of a "matching-ayah.json": sources ascending, matches in file order.
    static std::vector<SimilarAyah> readSimilarAyahs(const QString& path, const AyahSet& validAyahs);
    /// The same for the bytes of such a file; `fileName` is used only in error details.
    static std::vector<SimilarAyah> parseSimilarAyahs(const QByteArray& bytes, const QString& fileName,
                                                      const AyahSet& validAyahs);
    /// The topics of a "topics.db" in ascending id.
    static std::vector<AyahTopicRecord> readTopics(const QString& path, const AyahSet& validAyahs);
    static std::vector<AyahTopicRecord> readTopics(const QULSourceBytes& source, const AyahSet& validAyahs);
    /// The theme ranges of an "ayah-themes.db", sorted by surah, first and last ayah.
    static std::vector<AyahThemeRange> readThemes(const QString& path, const AyahSet& validAyahs);
    static std::vector<AyahThemeRange> readThemes(const QULSourceBytes& source, const AyahSet& validAyahs);

private:
    std::shared_ptr<TafsirStore> store_;
};

} // namespace tarvilo
