/*
 * Keeps translations and their verses in two in-memory containers, one keyed by translation key
 * and the other by key, surah and ayah. install builds a description and hands it to replace,
 * which writes both; uninstall clears both. Reads return nothing for unknown entries, and throw a
 * store error where the test has asked for a failure.
 */
#include "support/FakeTranslationStore.h"

#include "data/storage/SQLiteStoreError.h"

#include <algorithm>

namespace tarvilo::test {

void FakeTranslationStore::install(IndonesianTranslation translation,
                                   const std::vector<TranslationVerse>& verses) {
    const RemoteTranslation remote{translation.key(),
                                   QStringLiteral("id"),
                                   QStringLiteral("1.0"),
                                   1700000000,
                                   QStringLiteral("Terjemahan ") + translation.shortName(),
                                   QString()};
    // The same fixed moment serves as last update and as install time, so results do not depend on
    // the clock.
    replace(remote, verses, QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));
}

std::optional<InstalledTranslation> FakeTranslationStore::installed(const QString& key) {
    // This affects lookups by key alone; allInstalled has its own switch and still lists the
    // translation.
    if (failingInstalledKeys.contains(key)) {
        throw SQLiteStoreError::statement(QStringLiteral("disk I/O error"));
    }
    const auto found = installed_.find(key);
    return found == installed_.end() ? std::nullopt : std::optional(found->second);
}

void FakeTranslationStore::uninstall(IndonesianTranslation translation) {
    installed_.erase(translation.key());
    std::erase_if(verses_, [&](const auto& entry) { return std::get<0>(entry.first) == translation.key(); });
}

std::vector<InstalledTranslation> FakeTranslationStore::allInstalled() {
    if (failsListing) {
        throw SQLiteStoreError::statement(QStringLiteral("disk I/O error"));
    }
    std::vector<InstalledTranslation> all;
    for (const auto& [key, translation] : installed_) {
        all.push_back(translation);
    }
    return all;
}

void FakeTranslationStore::replace(const RemoteTranslation& remote,
                                   const std::vector<TranslationVerse>& verses,
                                   const QDateTime& installedAt) {
    // Old verses go first, otherwise those absent from the new list would survive the update.
    std::erase_if(verses_, [&](const auto& entry) { return std::get<0>(entry.first) == remote.key; });
    // The fields are filled by position, and here the title precedes the version, unlike in
    // RemoteTranslation.
    installed_[remote.key] = InstalledTranslation{remote.key,     remote.languageCode, remote.title,
                                                  remote.version, remote.lastUpdate,   installedAt};
    for (const TranslationVerse& verse : verses) {
        // If a surah and ayah occur twice in the list, the later verse wins.
        verses_[{remote.key, verse.sura, verse.aya}] = verse;
    }
}

std::optional<TranslationVerse> FakeTranslationStore::verse(const QString& key, qint64 sura, qint64 aya) {
    // The hook runs before the failure check and the lookup, so whatever it changes in the store
    // already affects this read.
    if (onVerseRead) {
        onVerseRead();
    }
    if (failingVerseKeys.contains(key)) {
        throw SQLiteStoreError::statement(QStringLiteral("disk I/O error"));
    }
    const auto found = verses_.find({key, sura, aya});
    return found == verses_.end() ? std::nullopt : std::optional(found->second);
}

qint64 FakeTranslationStore::verseCount(const QString& key) {
    // Counts stored verses without consulting the installed entries or the failure keys; an
    // unknown key gives 0.
    return std::count_if(verses_.begin(), verses_.end(),
                         [&](const auto& entry) { return std::get<0>(entry.first) == key; });
}

} // namespace tarvilo::test
