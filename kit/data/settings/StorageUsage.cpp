/*
 * Adds up file sizes below one folder and keeps them by category. Two categories are whole folder
 * trees, walked entry by entry, and three are databases, summed from a fixed set of file names.
 * The stop token is consulted only during the walks, and a stopped walk discards the whole
 * measurement. The overloads without a token run the same code with one that can never fire.
 */
#include "data/settings/StorageUsage.h"

#include "data/storage/SQLiteConnection.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace tarvilo {

namespace {

// SQLite keeps its write-ahead log, shared memory index and rollback journal in files beside the
// database, and these can hold a good part of its bytes.
const char* const kDatabaseSuffixes[] = {"", "-wal", "-shm", "-journal"};

/// A regular file that is not a link; only its bytes count.
qint64 regularFileSize(const QFileInfo& info) {
    // The link test is needed because QFileInfo looks through a link: isFile() and size() would
    // describe its target.
    return !info.isSymLink() && info.isFile() ? std::max<qint64>(0, info.size()) : 0;
}

} // namespace

const QString StorageUsage::dataFolderName = QStringLiteral("Data");
const QString StorageUsage::audioFolderName = QStringLiteral("Audio");
const QString StorageUsage::applicationFolderName = QStringLiteral("Tarvilo");

const std::vector<StorageUsage::Category>& StorageUsage::Category::allCases() {
    // This order is the one callers see, so a new category needs a place here as well as a name in
    // rawValue().
    static const std::vector<Category> cases{mushaf, translations, library, searchIndex, audio};
    return cases;
}

QString StorageUsage::Category::rawValue() const {
    switch (value_) {
    case mushaf:
        return QStringLiteral("mushaf");
    case translations:
        return QStringLiteral("translations");
    case library:
        return QStringLiteral("library");
    case searchIndex:
        return QStringLiteral("searchIndex");
    case audio:
        return QStringLiteral("audio");
    }
    // Reached only by a value outside the enumeration, since each case returns above.
    return {};
}

std::optional<StorageUsage::Category> StorageUsage::Category::fromRawValue(const QString& raw) {
    // Searching through rawValue() keeps the names in one place, so both directions agree. The
    // comparison is case-sensitive.
    for (const Category category : allCases()) {
        if (category.rawValue() == raw) {
            return category;
        }
    }
    return std::nullopt;
}

qint64 StorageUsage::bytesFor(Category category) const {
    // A lookup with find() leaves the map as it is, where operator[] would add an entry.
    const auto found = bytes.find(category);
    return found == bytes.end() ? 0 : found->second;
}

qint64 StorageUsage::total() const {
    qint64 sum = 0;
    for (const auto& [category, count] : bytes) {
        sum += count;
    }
    return sum;
}

double StorageUsage::fraction(Category category) const {
    const qint64 all = total();
    // The zero test avoids dividing by zero. With 300 bytes of mushaf and 100 of audio, the mushaf
    // share is 300 / 400 = 0.75.
    return all == 0 ? 0.0 : double(bytesFor(category)) / double(all);
}

std::optional<QString> StorageUsage::defaultDirectory(const QString& dataFolder) {
    if (dataFolder.isEmpty()) {
        return std::nullopt;
    }
    return QDir(dataFolder).filePath(applicationFolderName);
}

StorageUsage StorageUsage::measure(const QString& directory) noexcept {
    // A default stop token has no stop source, so the result always holds a value and can be
    // dereferenced.
    return *measure(directory, std::stop_token());
}

std::optional<StorageUsage> StorageUsage::measure(const QString& directory,
                                                  const std::stop_token& stop) noexcept {
    const QDir root(directory);
    // Sums one database with its companions; files that do not exist add 0.
    const auto database = [&root](const char* name) {
        qint64 sum = 0;
        for (const char* suffix : kDatabaseSuffixes) {
            sum += fileSize(root.filePath(QLatin1String(name) + QLatin1String(suffix)));
        }
        return sum;
    };
    StorageUsage usage;
    const std::optional<qint64> mushaf = folderSize(root.filePath(dataFolderName), stop);
    if (!mushaf) {
        return std::nullopt;
    }
    usage.bytes[Category::mushaf] = *mushaf;
    // A database file takes up space even with no translation in it, so its size is recorded as 0
    // until it has rows to show for it.
    usage.bytes[Category::translations] =
        hasInstalledTranslations(root.filePath(QStringLiteral("translations.sqlite")))
            ? database("translations.sqlite")
            : 0;
    usage.bytes[Category::library] = database("library.sqlite");
    usage.bytes[Category::searchIndex] = database("search.sqlite");
    const std::optional<qint64> audio = folderSize(root.filePath(audioFolderName), stop);
    // The categories already filled in are dropped, so a caller never gets a partial measurement.
    if (!audio) {
        return std::nullopt;
    }
    usage.bytes[Category::audio] = *audio;
    return usage;
}

qint64 StorageUsage::fileSize(const QString& path) noexcept {
    return regularFileSize(QFileInfo(path));
}

qint64 StorageUsage::folderSize(const QString& path) noexcept {
    return *folderSize(path, std::stop_token());
}

std::optional<qint64> StorageUsage::folderSize(const QString& path, const std::stop_token& stop) noexcept {
    const QFileInfo folder(path);
    // The starting folder needs its own link test, because isDir() is also true for a link to a
    // folder.
    if (folder.isSymLink() || !folder.isDir()) {
        return 0;
    }
    qint64 sum = 0;
    // Links are listed as entries of their own and never followed into.
    QDirIterator entries(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        if (stop.stop_requested()) {
            return std::nullopt;
        }
        entries.next();
        // Folders are listed too but add 0; their contents arrive as later entries.
        sum += regularFileSize(entries.fileInfo());
    }
    return sum;
}

bool StorageUsage::hasInstalledTranslations(const QString& path) noexcept {
    // A link counts nothing and is not opened either.
    const QFileInfo database(path);
    if (database.isSymLink() || !database.isFile()) {
        return false;
    }
    // Checked before the database is opened, so one with a log beside it is never opened here.
    if (QFileInfo::exists(path + QStringLiteral("-wal"))) {
        return true;
    }
    try {
        SQLiteConnection connection(path, true);
        SQLiteStatement statement =
            connection.prepare(QStringLiteral("SELECT EXISTS(SELECT 1 FROM translation_source)"));
        // EXISTS yields one row holding 1 or 0. Getting no row is unexpected and counts as doubt,
        // so the file is included.
        if (!statement.step()) {
            return true;
        }
        return statement.row().int64(0) != 0;
    } catch (...) {
        // Not a database, no such table, a query that fails: the file counts.
        return true;
    }
}

} // namespace tarvilo
