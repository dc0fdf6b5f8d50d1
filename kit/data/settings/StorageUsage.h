#pragma once

#include <QString>
#include <QtGlobal>
#include <map>
#include <optional>
#include <stop_token>
#include <vector>

namespace tarvilo {

/// How much disk space the application's own files take, in five categories. Measuring only reads the
/// file system: symbolic links and special files count nothing and are never followed, hidden files count.
/// Every operation may run on any thread; measuring walks whole trees and belongs off the GUI thread.
struct StorageUsage {
    /// What a byte count belongs to, in the order of the storage bar's segments and of its legend.
    class Category {
    public:
        enum Value { mushaf, translations, library, searchIndex, audio };

        constexpr Category(Value value) : value_(value) {}
        constexpr operator Value() const { return value_; }

        static const std::vector<Category>& allCases();
        /// The case name: "mushaf", "translations", "library", "searchIndex" or "audio".
        QString rawValue() const;
        /// The category whose raw value is exactly `raw`, else none.
        static std::optional<Category> fromRawValue(const QString& raw);

    private:
        Value value_;
    };

    /// "Data", the writable data root below the measured folder.
    static const QString dataFolderName;
    /// "Audio", the recitation audio below the measured folder.
    static const QString audioFolderName;
    /// "Tarvilo", the folder of the application's own files inside the user's data folder.
    static const QString applicationFolderName;

    /// Bytes by category; a measured usage holds all five.
    std::map<Category::Value, qint64> bytes;

    bool operator==(const StorageUsage&) const = default;

    /// The recorded bytes of `category`, 0 when it is not recorded.
    qint64 bytesFor(Category category) const;
    /// The sum of every recorded category.
    qint64 total() const;
    /// The category's share of the total; 0 while the total is 0.
    double fraction(Category category) const;

    /// The folder the application keeps its own files in: "Tarvilo" inside the user's data folder. None when
    /// the data folder could not be located (empty). Neither creates nor checks the folder.
    static std::optional<QString> defaultDirectory(const QString& dataFolder);

    /// Measures `directory`: every regular file below "Data" (mushaf) and "Audio" (audio), and the
    /// databases "translations.sqlite" (only while it holds translations), "library.sqlite" and
    /// "search.sqlite" with their "-wal", "-shm" and "-journal" companions. Missing folders and files count 0;
    /// never fails.
    static StorageUsage measure(const QString& directory) noexcept;
    /// The same, giving up once `stop` fires (looked at before each file): none then.
    static std::optional<StorageUsage> measure(const QString& directory,
                                               const std::stop_token& stop) noexcept;

    /// The size of the regular file at `path`; 0 for a missing file, a link or anything else.
    static qint64 fileSize(const QString& path) noexcept;
    /// The sum of the sizes of every regular file below `path`, hidden ones included; links are neither
    /// counted nor followed. 0 for a missing folder.
    static qint64 folderSize(const QString& path) noexcept;
    /// The same, giving up once `stop` fires (looked at before each entry): none then.
    static std::optional<qint64> folderSize(const QString& path, const std::stop_token& stop) noexcept;
    /// Whether the translation database at `path` counts: no when it does not exist; yes without opening it
    /// when its "-wal" companion exists; otherwise no only when it opens read-only and reports an empty
    /// `translation_source` table, yes in every doubtful case.
    static bool hasInstalledTranslations(const QString& path) noexcept;
};

} // namespace tarvilo
