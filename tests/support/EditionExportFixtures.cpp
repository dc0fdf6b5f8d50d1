/*
 * Builds an on-disk source export for tests and the allowlist document that matches it. The export
 * writer takes its page numbers from the builder's line list, so each page that has a line gets a
 * font file. The allowlist is hashed from the files as they are on disk, so it has to be written
 * after the last change to the export.
 */
#include "support/EditionExportFixtures.h"

#include "data/mushaf/QULSourceAllowlist.h"
#include "support/MushafDataFixtures.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <set>

namespace tarvilo::test {

// Page 5 with variant 0 gives "font 5 0 " followed by 105 x's, 114 bytes in all.
QByteArray samplePageFont(qint64 page, int variant) {
    // Sizes differ per page so that a font written under the wrong name shows.
    return QByteArray("font ") + QByteArray::number(page) + ' ' + QByteArray::number(variant) + ' ' +
           QByteArray(static_cast<int>(100 + page), 'x');
}

void writeDefaultEditionExport(const QString& folder, QULExportBuilder::Layout layout) {
    const MushafLayoutEdition edition = MushafLayoutEdition::madinah1405;
    QULExportBuilder::write(QULSourceFiles(folder, edition), layout);
    // Lines that share a page collapse to one entry, so its font is written once.
    std::set<qint64> pages;
    for (const QULExportBuilder::Line& line : QULExportBuilder::lines(layout)) {
        pages.insert(line.page);
    }
    const QString fontFolder =
        QDir(folder).filePath(std::get<MushafLayoutEdition::PerPageFont>(edition.fontSource()).folder);
    for (const qint64 page : pages) {
        writeTestFile(QDir(fontFolder).filePath(QStringLiteral("p%1.ttf").arg(page)), samplePageFont(page));
    }
}

void writeAllowlistFor(const QString& exportFolder, const QString& path) {
    QJsonObject files;
    for (const QString& relative : QULSourceAllowlist::usedFiles(exportFolder)) {
        files[relative] = QULSourceAllowlist::md5(QDir(exportFolder).filePath(relative));
    }
    writeTestFile(path,
                  QJsonDocument(QJsonObject{{QStringLiteral("version"), 1}, {QStringLiteral("files"), files}})
                      .toJson());
}

} // namespace tarvilo::test
