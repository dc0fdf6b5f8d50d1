#pragma once

#include "data/storage/LockedSQLiteConnection.h"
#include "data/translation/TranslationStore.h"

#include <memory>

namespace tarvilo {

/// "translations.sqlite": one source row per installed translation, its verses, and the time of the
/// last translation check. Opened writable; the schema is created at every open.
class SQLiteTranslationStore final : public TranslationStore {
public:
    static constexpr const char* fileName = "translations.sqlite";

    /// Opens or creates the database at `path`. Throws SQLiteStoreError::open or ::statement.
    explicit SQLiteTranslationStore(const QString& path);

    /// The per-user data folder: the generic data location followed by "Tarvilo".
    static QString userDataFolder();
    /// Opens "translations.sqlite" in `folder` (the per-user data folder when empty), creating the folder
    /// with any missing parents. Throws SQLiteStoreError::open when no folder can be made, and whatever
    /// opening the store throws.
    static std::shared_ptr<SQLiteTranslationStore> defaultStore(const QString& folder = {});

    std::optional<InstalledTranslation> installed(const QString& key) override;
    std::vector<InstalledTranslation> allInstalled() override;
    void replace(const RemoteTranslation& remote, const std::vector<TranslationVerse>& verses,
                 const QDateTime& installedAt) override;
    std::optional<TranslationVerse> verse(const QString& key, qint64 sura, qint64 aya) override;
    qint64 verseCount(const QString& key) override;
    std::optional<QDateTime> lastCheckedAt() override;
    void setLastCheckedAt(const QDateTime& date) override;

    /// Seconds since 1970 as the shortest decimal text that reads back to the same double, in plain
    /// notation (never an exponent), with ".0" after a whole number.
    static QString secondsText(double seconds);

private:
    LockedSQLiteConnection database_;
};

} // namespace tarvilo
