#pragma once

#include "data/translation/InstalledTranslation.h"
#include "data/translation/RemoteTranslation.h"
#include "data/translation/TranslationVerse.h"

#include <QDateTime>
#include <optional>
#include <vector>

namespace tarvilo {

/// The per-user database of installed translations as readers and the importer see it. Every operation
/// may throw SQLiteStoreError and is atomic with respect to the others.
class TranslationStore {
public:
    virtual ~TranslationStore() = default;

    /// The installed translation whose key equals `key` exactly, else none.
    virtual std::optional<InstalledTranslation> installed(const QString& key) = 0;
    /// Every installed translation, ordered by key (byte order).
    virtual std::vector<InstalledTranslation> allInstalled() = 0;
    /// Replaces the source row and every verse of `remote.key` in one transaction; on failure the
    /// previous rows of that translation stay as they were.
    virtual void replace(const RemoteTranslation& remote, const std::vector<TranslationVerse>& verses,
                         const QDateTime& installedAt) = 0;
    /// The verse of one ayah of one translation, else none.
    virtual std::optional<TranslationVerse> verse(const QString& key, qint64 sura, qint64 aya) = 0;
    virtual qint64 verseCount(const QString& key) = 0;
    /// When the translation service was last checked, else none.
    virtual std::optional<QDateTime> lastCheckedAt() = 0;
    virtual void setLastCheckedAt(const QDateTime& date) = 0;
};

} // namespace tarvilo
