#include "support/MushafDataFixtures.h"

#include "data/mushaf/SQLiteMushafStore.h"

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
        writeTestFile(location.databaseURL());
    }
}

void markInstalled(const MushafDataLocation& location) {
    writeEditionFolder(location, sampleManifest(location.edition).encoded());
}

void writeMushafDatabase(const QString& path, int pages) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath())) << path.toStdString();
    MushafDataset dataset;
    for (int page = 1; page <= pages; ++page) {
        dataset.lines.push_back(
            MushafLine{page, 1, MushafLineType::surahName, true, page, std::nullopt, std::nullopt, {}});
    }
    SQLiteMushafStore(path, false).replaceAll(dataset, {});
}

void installEdition(const MushafDataLocation& location, int pages) {
    writeTestFile(location.manifestURL(), sampleManifest(location.edition).encoded());
    writeMushafDatabase(location.databaseURL(), pages);
}

} // namespace tarvilo::test
