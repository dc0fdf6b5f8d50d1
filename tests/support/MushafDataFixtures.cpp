/*
 * Puts mushaf manifests, databases and plain files on disk for tests, and damages single database
 * pages. The edition helpers build on `writeTestFile` and `sampleManifest`, differing in whether
 * the database beside the manifest is an empty file or a real one. Failures are reported through
 * ASSERT macros, which leave only the helper they stand in, so a caller carries on unless it
 * checks for the failure.
 */
#include "support/MushafDataFixtures.h"

#include "data/storage/SQLiteConnection.h"
#include "support/MushafDatabaseBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace tarvilo::test {

void writeTestFile(const QString& path, const QByteArray& bytes) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath())) << path.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray noiseBytes(qsizetype size) {
    QByteArray noise(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) {
        // The remainder keeps values within 0 to 250 and the pattern repeats after 251 bytes; it
        // starts with 13, 151.
        noise[i] = static_cast<char>((i * 7919 + 13) % 251);
    }
    return noise;
}

VarozaVnstallManifest sampleManifest(MushafLayoutEdition edition) {
    VarozaVnstallManifest manifest;
    manifest.installedAt = QDateTime(QDate(2024, 3, 1), QTime(8, 30, 15), QTimeZone::utc());
    manifest.edition = edition;
    manifest.fonts = {{1, 1234, QString(64, QLatin1Char('a')), std::nullopt}};
    return manifest;
}

void writeEditionFolder(const MushafDataLocation& location, const QByteArray& json, bool withDatabase) {
    writeTestFile(location.manifestURL(), json);
    if (withDatabase) {
        // An empty file: the engine reads it as an empty database.
        writeTestFile(location.databaseURL(), QByteArray());
    }
}

void markInstalled(const MushafDataLocation& location) {
    writeEditionFolder(location, sampleManifest(location.edition).encoded());
}

void writeMushafDatabase(const QString& path, bool withPages) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath())) << path.toStdString();
    createMushafDatabase(path, withPages ? sampleMushafDataset() : MushafDataset{});
}

void installEdition(const MushafDataLocation& location, bool withPages) {
    writeTestFile(location.manifestURL(), sampleManifest(location.edition).encoded());
    writeMushafDatabase(location.databaseURL(), withPages);
}

// Opens without truncating, takes the page size from the file's own header and checks that the
// page lies inside the file before writing.
void overwriteDatabasePage(const QString& path, qint64 page) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
    const QByteArray header = file.read(100);
    ASSERT_EQ(header.size(), 100);
    // The page size is stored big-endian at offset 16; 1 stands for 65536.
    qint64 pageSize = (static_cast<unsigned char>(header[16]) << 8) | static_cast<unsigned char>(header[17]);
    pageSize = pageSize == 1 ? 65536 : pageSize;
    ASSERT_LE(page * pageSize, file.size()) << "page " << page << " lies beyond the end";
    // Page 1 begins with the file header, so its noise starts at byte 100. With 4096-byte pages,
    // page 3 covers bytes 8192 to 12287.
    const qint64 start = page == 1 ? 100 : (page - 1) * pageSize;
    const qint64 end = page * pageSize;
    const qint64 size = file.size();
    ASSERT_TRUE(file.seek(start));
    ASSERT_EQ(file.write(noiseBytes(end - start)), end - start);
    file.close();
    // Checked after closing, when buffered bytes have reached the file.
    ASSERT_EQ(QFileInfo(path).size(), size);
}

// Returns 0 when the table does not exist; that is no valid page, as pages are counted from 1.
qint64 rootPageOf(const QString& path, const QString& table) {
    SQLiteConnection connection(path, true);
    const std::vector<qint64> pages = connection.query(
        QStringLiteral("SELECT rootpage FROM sqlite_schema WHERE type = 'table' AND name = ?"), {table},
        [](const SQLiteRow& row) { return row.int64(0); });
    return pages.empty() ? 0 : pages.front();
}

} // namespace tarvilo::test
