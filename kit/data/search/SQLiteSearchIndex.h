#pragma once

#include "data/search/SearchIndexBuild.h"
#include "data/search/SearchIndexPage.h"
#include "data/storage/LockedSQLiteConnection.h"

#include <QString>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <vector>

namespace tarvilo {

class MushafStore;
class TranslationStore;
struct InstalledTranslation;
struct MushafSourceRecord;

/// "search.sqlite": the normalised search keys of the active edition's Arabic text (one row per ayah) and of
/// every installed translation (one row per verse). Derived data: `prepare` rebuilds exactly the parts whose
/// signature (source digests and normalisation revisions) changed. Safe to share between threads: one lock
/// serialises every statement, and store data is read before the lock is taken.
class SQLiteSearchIndex {
public:
    static constexpr const char* fileName = "search.sqlite";

    /// Opens or creates the database at `path` and runs the schema. Throws SQLiteStoreError.
    explicit SQLiteSearchIndex(const QString& path);

    /// Opens "search.sqlite" in `folder` (the per-user data folder when empty, beside the translation
    /// database), creating the folder with any missing parents. Throws SQLiteStoreError.
    static std::shared_ptr<SQLiteSearchIndex> defaultIndex(const QString& folder = {});

    /// Brings the index up to date with the edition's text and the installed translations. Throws the
    /// first failure; a failed rebuild leaves the previous rows and signature as they were. `stop` is polled
    /// between the reads of each surah and between the inserted rows: once it fires, the rebuild under way
    /// is rolled back, its signature stays the old one (so the next preparation makes it again), and
    /// BackgroundWorkStopped is thrown.
    SearchIndexBuild prepare(MushafStore& mushaf, const std::shared_ptr<TranslationStore>& translations,
                             const std::stop_token& stop = {});

    /// Ayahs whose Arabic key holds every (loose) token, by surah and ayah, at most `limit`.
    SearchIndexPage searchArabic(const std::vector<QString>& tokens, qint64 limit);
    /// Verses of translation `key` whose key holds every (Latin) token, by surah and ayah, at most `limit`.
    SearchIndexPage searchTranslation(const QString& key, const std::vector<QString>& tokens, qint64 limit);

    /// The signature of the edition's text: the Arabic revision, then every source digest except those of
    /// the page layout and glyph data ("2|ayah_metadata=...,uthmani=...").
    static QString arabicSignature(const std::vector<MushafSourceRecord>& sources);
    /// The signature of one installed translation ("2.2|version|updatedAt|verseCount": the two normalisation
    /// revisions first).
    static QString translationSignature(const InstalledTranslation& translation, qint64 verseCount);

    /// The stored signature under `name` ("arabic", "tr:" + key), else none.
    std::optional<QString> meta(const QString& name);

private:
    void setMeta(SQLiteConnection& connection, const QString& name, const QString& value);
    void rebuildArabic(MushafStore& mushaf, const QString& signature, const std::stop_token& stop);
    void rebuildTranslation(const QString& key, TranslationStore& translations, MushafStore& mushaf,
                            const QString& signature, const std::stop_token& stop);
    void dropRemovedTranslations(SQLiteConnection& connection, const std::set<QString>& keeping);
    SearchIndexPage search(const QString& table, const std::optional<QString>& translationKey,
                           const std::vector<QString>& tokens, qint64 limit);

    LockedSQLiteConnection database_;
};

} // namespace tarvilo
