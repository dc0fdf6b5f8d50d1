/*
 * Builds small folders on disk and checks the bytes that StorageUsage assigns to each category,
 * their total and their shares. One test measures a folder that does not exist; the others fill a
 * temporary folder through `write` and `writeTranslations`, call `StorageUsage::measure` on its
 * root and compare sums. The translation database is judged by its content as well as its size,
 * and its size is read back with `sizeOf`, because SQLite decides how large the file gets.
 */
#include "data/settings/StorageUsage.h"
#include "data/storage/SQLiteConnection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tarvilo;
using Category = StorageUsage::Category;

namespace {

/// Writes `size` bytes at `path` below `root`, making its folders.
void write(const QDir& root, const QString& path, qint64 size) {
    const QString full = root.filePath(path);
    // A file cannot be created in a folder that does not exist, so the parents come first. A
    // failed ASSERT ends only this helper, not the calling test.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(full).absolutePath()));
    QFile file(full);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(QByteArray(size, 'x')), size);
}

/// A translation database whose `translation_source` holds `rows` rows.
void writeTranslations(const QString& path, int rows) {
    SQLiteConnection connection(path, false);
    connection.execute(QStringLiteral("CREATE TABLE translation_source (key TEXT PRIMARY KEY)"));
    // The keys run k0, k1 and so on, so no insert collides on the primary key. With zero rows the
    // table exists but stays empty.
    for (int i = 0; i < rows; ++i) {
        connection.run(QStringLiteral("INSERT INTO translation_source (key) VALUES (?)"),
                       {SQLiteValue(QStringLiteral("k%1").arg(i))});
    }
}

qint64 sizeOf(const QString& path) {
    return QFileInfo(path).size();
}

TEST(StorageUsageTest, AMissingFolderMeasuresZeroInEveryCategory) {
    QTemporaryDir dir;
    const StorageUsage usage = StorageUsage::measure(dir.filePath(QStringLiteral("Tarvilo")));
    // Even when nothing is found, there are as many entries as categories.
    ASSERT_EQ(usage.bytes.size(), Category::allCases().size());
    for (const Category category : Category::allCases()) {
        EXPECT_EQ(usage.bytesFor(category), 0) << category.rawValue().toStdString();
        // The total is 0 here, so a share cannot come from dividing by it and has to be given as
        // 0.0.
        EXPECT_EQ(usage.fraction(category), 0.0);
    }
    EXPECT_EQ(usage.total(), 0);
    // Measuring must not create the folder it was asked about.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Tarvilo"))));
    EXPECT_EQ(StorageUsage::defaultDirectory(dir.path()), dir.filePath(QStringLiteral("Tarvilo")));
    // An empty base path gives no directory at all, rather than a relative "Tarvilo".
    EXPECT_EQ(StorageUsage::defaultDirectory(QString()), std::nullopt);
}

TEST(StorageUsageTest, CountsRegularFilesOnlyAndFollowsNoLink) {
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QDir root(dir.path());
    write(root, QStringLiteral("Data/mushaf.sqlite"), 3000);
    write(root, QStringLiteral("Data/editions/madinah1441/Fonts/p1.ttf"), 500);
    write(root, QStringLiteral("Data/.staging/hidden.bin"), 25);
    write(root, QStringLiteral("Audio/qari-a-murattal/001.mp3"), 1000);
    write(root, QStringLiteral("Audio/qari-a-murattal/002.mp3.part"), 10);
    write(QDir(elsewhere.path()), QStringLiteral("big/large.bin"), 1'000'000);
    // Links to a large file and to a folder, and a pipe: none of them counts, and nothing is followed.
    ASSERT_TRUE(QFile::link(QDir(elsewhere.path()).filePath(QStringLiteral("big/large.bin")),
                            root.filePath(QStringLiteral("Data/large-link.bin"))));
    ASSERT_TRUE(QFile::link(QDir(elsewhere.path()).filePath(QStringLiteral("big")),
                            root.filePath(QStringLiteral("Audio/folder-link"))));
    ASSERT_EQ(::mkfifo(root.filePath(QStringLiteral("Audio/pipe")).toLocal8Bit().constData(), 0600), 0);
    // The search index's own name is taken by a link here, so the 7 bytes of its journal are all
    // that may count for it.
    ASSERT_TRUE(QFile::link(QDir(elsewhere.path()).filePath(QStringLiteral("big/large.bin")),
                            root.filePath(QStringLiteral("search.sqlite"))));
    // The library with its companions; the search index only a lone journal.
    write(root, QStringLiteral("library.sqlite"), 4096);
    write(root, QStringLiteral("library.sqlite-wal"), 100);
    write(root, QStringLiteral("library.sqlite-shm"), 32);
    write(root, QStringLiteral("search.sqlite-journal"), 7);
    writeTranslations(root.filePath(QStringLiteral("translations.sqlite")), 1);

    const StorageUsage usage = StorageUsage::measure(dir.path());
    // 3000 + 500 + 25: nested files and files in a hidden folder count.
    EXPECT_EQ(usage.bytesFor(Category::mushaf), 3525);
    // 1000 + 10: the file ending in ".part" counts like the other.
    EXPECT_EQ(usage.bytesFor(Category::audio), 1010);
    // 4096 + 100 + 32, the database with both of its companions.
    EXPECT_EQ(usage.bytesFor(Category::library), 4228);
    EXPECT_EQ(usage.bytesFor(Category::searchIndex), 7);
    EXPECT_EQ(usage.bytesFor(Category::translations), sizeOf(root.filePath(QStringLiteral("translations.sqlite"))));
    EXPECT_EQ(usage.total(), 3525 + 1010 + 4228 + 7 + usage.bytesFor(Category::translations));
    double shares = 0;
    for (const Category category : Category::allCases()) {
        shares += usage.fraction(category);
    }
    // The shares are rounded doubles, so their sum is compared with a tolerance.
    EXPECT_NEAR(shares, 1.0, 1e-12);
}

TEST(StorageUsageTest, TheTranslationDatabaseCountsUnlessItSurelyHoldsNoTranslation) {
    enum class Content { emptyTable, filledTable, notADatabase, noTable, nothing };
    struct Case {
        const char* name;
        Content content;
        // Puts a 64-byte file beside the database after the database was closed, so SQLite never
        // gets to remove it.
        bool withWal;
        bool counted;
    };
    const Case cases[] = {
        {"an empty table", Content::emptyTable, false, false},
        {"an empty table beside a write-ahead log", Content::emptyTable, true, true},
        {"a translation", Content::filledTable, false, true},
        {"not a database", Content::notADatabase, false, true},
        {"a database without the table", Content::noTable, false, true},
        {"a lone write-ahead log", Content::nothing, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QDir root(dir.path());
        const QString path = root.filePath(QStringLiteral("translations.sqlite"));
        switch (c.content) {
        case Content::emptyTable:
            writeTranslations(path, 0);
            break;
        case Content::filledTable:
            writeTranslations(path, 2);
            break;
        case Content::notADatabase:
            write(root, QStringLiteral("translations.sqlite"), 2048);
            break;
        case Content::noTable:
            // The connection is a temporary that closes at the end of this statement, before the
            // file is measured.
            SQLiteConnection(path, false).execute(QStringLiteral("CREATE TABLE other (x)"));
            break;
        case Content::nothing:
            break;
        }
        if (c.withWal) {
            write(root, QStringLiteral("translations.sqlite-wal"), 64);
        }
        EXPECT_EQ(StorageUsage::hasInstalledTranslations(path), c.counted);
        // An empty table beside a log gives the size of the database plus 64; a lone log gives 0,
        // although its 64 bytes are on disk.
        const qint64 expected = c.counted ? sizeOf(path) + (c.withWal ? 64 : 0) : 0;
        EXPECT_EQ(StorageUsage::measure(dir.path()).bytesFor(Category::translations), expected);
    }
}

} // namespace
