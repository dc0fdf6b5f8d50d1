#pragma once

#include "data/translation/IndonesianTranslation.h"
#include "data/translation/TranslationStore.h"

#include <functional>
#include <map>
#include <set>
#include <tuple>

namespace tarvilo::test {

/// An in-memory translation store; chosen keys can be made to fail.
class FakeTranslationStore : public TranslationStore {
public:
    /// Installs `translation` (title "Terjemahan " + short name, version "1.0") with `verses`.
    void install(IndonesianTranslation translation, const std::vector<TranslationVerse>& verses = {});

    /// Removes the translation and its verses.
    void uninstall(IndonesianTranslation translation);

    /// Keys for which `installed`, respectively `verse`, throw SQLiteStoreError::statement.
    std::set<QString> failingInstalledKeys;
    std::set<QString> failingVerseKeys;
    /// When true, `allInstalled` throws SQLiteStoreError::statement.
    bool failsListing = false;
    /// Called at each `verse` read, before it answers.
    std::function<void()> onVerseRead;

    std::optional<InstalledTranslation> installed(const QString& key) override;
    std::vector<InstalledTranslation> allInstalled() override;
    void replace(const RemoteTranslation& remote, const std::vector<TranslationVerse>& verses,
                 const QDateTime& installedAt) override;
    std::optional<TranslationVerse> verse(const QString& key, qint64 sura, qint64 aya) override;
    qint64 verseCount(const QString& key) override;
    std::optional<QDateTime> lastCheckedAt() override { return lastChecked_; }
    void setLastCheckedAt(const QDateTime& date) override { lastChecked_ = date; }

private:
    std::map<QString, InstalledTranslation> installed_;
    std::map<std::tuple<QString, qint64, qint64>, TranslationVerse> verses_;
    std::optional<QDateTime> lastChecked_;
};

} // namespace tarvilo::test
