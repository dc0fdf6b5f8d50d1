/*
 * Gives each test its own pair of data roots, built-in and writable, with editions installed by
 * the real installer from sample exports. Exports and installed roots are made once per process in
 * a template folder, and every filled `MushafDataRoots` copies from it, so a test can remove or
 * damage files without touching another's. The remaining methods change such a copy: they install
 * or remove editions, spoil a database or add content stores. Fonts are matched by their bytes, so
 * the exports and `acceptSampleFonts` draw on the same font helpers.
 */
#include "support/MushafDataRoots.h"

#include "data/morphology/SQLiteMorphologyStore.h"
#include "data/mushaf/MushafDataInstaller.h"
#include "data/mushaf/QULSourceFiles.h"
#include "data/recitation/SQLiteRecitationStore.h"
#include "data/surahinfo/SQLiteSurahInfoStore.h"
#include "data/tafsir/SQLiteTafsirStore.h"
#include "support/EditionExportFixtures.h"
#include "support/FakeFontRegistrar.h"
#include "support/MushafDataFixtures.h"
#include "support/QULExportBuilder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <set>

namespace tarvilo::test {

namespace {

// Names the folder both in the template and in each copy, so the constructor finds the matching
// source.
QString rootName(MushafDataRoots::Root which) {
    return which == MushafDataRoots::Root::builtIn ? QStringLiteral("builtIn") : QStringLiteral("writable");
}

/// The variant of `samplePageFont` written for the edition's page fonts.
int fontVariant(MushafLayoutEdition edition) {
    return edition == MushafLayoutEdition::madinah1405 ? 0 : 1;
}

QByteArray indoPakFont() {
    return QByteArrayLiteral("sample indopak font");
}

// Writes the source files, then the fonts in the form the edition expects: one file for the whole
// edition, or one for each page that occurs in the layout.
void writeExport(const QString& folder, MushafLayoutEdition edition) {
    const QULExportBuilder::Layout layout = QULExportBuilder::layoutOf(edition);
    QULExportBuilder::write(QULSourceFiles(folder, edition), layout);
    const MushafLayoutEdition::FontSource source = edition.fontSource();
    if (const auto* single = std::get_if<MushafLayoutEdition::SingleFont>(&source)) {
        writeTestFile(QDir(folder).filePath(single->path), indoPakFont());
        return;
    }
    // Several lines share a page, and the set reduces them to one font file per page.
    std::set<qint64> pages;
    for (const QULExportBuilder::Line& line : QULExportBuilder::lines(layout)) {
        pages.insert(line.page);
    }
    const QString fonts = QDir(folder).filePath(std::get<MushafLayoutEdition::PerPageFont>(source).folder);
    for (const qint64 page : pages) {
        writeTestFile(QDir(fonts).filePath(QStringLiteral("p%1.ttf").arg(page)),
                      samplePageFont(page, fontVariant(edition)));
    }
}

// Copies everything below `from`, hidden files included, keeping relative paths. A failed step
// ends the copy and leaves the target partly filled.
void copyTree(const QString& from, const QString& to) {
    ASSERT_TRUE(QDir().mkpath(to));
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir source(from);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = QDir(to).filePath(source.relativeFilePath(path));
        if (it.fileInfo().isDir()) {
            ASSERT_TRUE(QDir().mkpath(target)) << target.toStdString();
        } else {
            // Makes the parent here as well, so the copy does not depend on the iterator returning
            // a folder before its contents.
            ASSERT_TRUE(QDir().mkpath(QFileInfo(target).absolutePath()));
            ASSERT_TRUE(QFile::copy(path, target)) << target.toStdString();
        }
    }
}

void installInto(const QString& exports, const MushafDataLocation& location) {
    const QString exportFolder = QDir(exports).filePath(location.edition.rawValue());
    // Rebuilt with the flag false because built-in locations carry true, and the installer has to
    // fill that root too.
    const MushafDataLocation writable{location.root, false, location.edition};
    MushafDataInstaller(writable).install(exportFolder);
}

/// The exports of the three editions and the two filled roots, made once per process.
const QTemporaryDir& templateFolder() {
    // Declared before `built`, whose initialiser uses it. Both are set up once, on the first call,
    // and the folder lasts until the process ends.
    static QTemporaryDir folder;
    static const bool built = [] {
        const QDir dir(folder.path());
        const QString exports = dir.filePath(QStringLiteral("exports"));
        for (const MushafLayoutEdition edition : MushafLayoutEdition::allCases()) {
            writeExport(QDir(exports).filePath(edition.rawValue()), edition);
        }
        const QString builtIn = dir.filePath(rootName(MushafDataRoots::Root::builtIn));
        const QString writable = dir.filePath(rootName(MushafDataRoots::Root::writable));
        // The template has madinah1405 and indopak15 in the built-in root and madinah1441 in the
        // writable one. Tests on filled roots start from this split.
        installInto(exports, {builtIn, true, MushafLayoutEdition::madinah1405});
        installInto(exports, {builtIn, true, MushafLayoutEdition::indopak15});
        installInto(exports, {writable, false, MushafLayoutEdition::madinah1441});
        return true;
    }();
    Q_UNUSED(built);
    return folder;
}

QString exportsFolder() {
    return QDir(templateFolder().path()).filePath(QStringLiteral("exports"));
}

} // namespace

// Empty roots are only created and do not cause the template to be built. The copying sits in a
// function of its own because ASSERT macros cannot be used in a constructor.
MushafDataRoots::MushafDataRoots(bool filled) {
    for (const Root which : {Root::builtIn, Root::writable}) {
        if (filled) {
            copyTree(QDir(templateFolder().path()).filePath(rootName(which)), root(which));
        } else {
            QDir().mkpath(root(which));
        }
    }
}

QString MushafDataRoots::root(Root which) const {
    return QDir(folder_.path()).filePath(rootName(which));
}

// Names madinah1405 throughout; the methods below switch to another edition with `forEdition`.
MushafDataLocation MushafDataRoots::location(Root which) const {
    return {root(which), which == Root::builtIn, MushafLayoutEdition::madinah1405};
}

// Takes the export from the template, so the first call builds that even when these roots were
// created empty.
void MushafDataRoots::install(MushafLayoutEdition edition, Root which) const {
    installInto(exportsFolder(), location(which).forEdition(edition));
}

// The manifest has to exist, otherwise the test fails; database and fonts stay in place.
void MushafDataRoots::removeManifest(MushafLayoutEdition edition, Root which) const {
    ASSERT_TRUE(QFile::remove(location(which).forEdition(edition).manifestURL()));
}

void MushafDataRoots::removeEdition(MushafLayoutEdition edition, Root which) const {
    const MushafDataLocation at = location(which).forEdition(edition);
    // An edition with its own storage folder is removed whole. One without keeps its files
    // directly in the root, beside other data, so just its manifest, database and fonts go, and
    // missing ones are ignored.
    if (edition.storageFolderName()) {
        ASSERT_TRUE(QDir(at.editionRoot()).removeRecursively());
        return;
    }
    QFile::remove(at.manifestURL());
    QFile::remove(at.databaseURL());
    QDir(at.fontsDirectory()).removeRecursively();
}

void MushafDataRoots::damageDatabase(MushafLayoutEdition edition, Root which) const {
    // The manifest is left alone, so the edition still has one next to an unreadable database.
    writeTestFile(location(which).forEdition(edition).databaseURL(), QByteArrayLiteral("no database here"));
}

// Each store gets a source record but no content. The record carries the root's name, so stores
// written to the two roots can be told apart by reading it back.
void MushafDataRoots::writeContentStore(ContentStore kind, Root which) const {
    const MushafDataLocation at = location(which);
    const QString name = rootName(which);
    const QDateTime importedAt(QDate(2024, 3, 1), QTime(8, 0), QTimeZone::utc());
    const QString md5 = QStringLiteral("0123456789abcdef0123456789abcdef");
    switch (kind) {
    case ContentStore::surahInfo:
        SQLiteSurahInfoStore(at.surahInfoURL(), false)
            .replace(SurahInfoLanguage::indonesian, {},
                     {SurahInfoLanguage::indonesian, name, md5, importedAt});
        break;
    case ContentStore::tafsir:
        SQLiteTafsirStore(at.tafsirURL(), false)
            .replaceThemes({}, {QStringLiteral("themes"), name, md5, importedAt});
        break;
    // The braces give `source` its own scope; without them the jump to the next case would cross
    // its initialisation, which C++ forbids.
    case ContentStore::recitation: {
        RecitationSourceRecord source;
        source.reciterID = name;
        source.importedAt = importedAt;
        SQLiteRecitationStore(at.recitationURL(), false).replace(source.reciterID, {}, source);
        break;
    }
    case ContentStore::morphology:
        SQLiteMorphologyStore(at.morphologyURL(), false)
            .replaceAll({}, {{MorphologyKind::root, name, md5, importedAt}});
        break;
    }
}

void MushafDataRoots::acceptSampleFonts(FakeFontRegistrar& registrar) {
    for (const MushafLayoutEdition edition :
         {MushafLayoutEdition::madinah1405, MushafLayoutEdition::madinah1441}) {
        // The sample layouts need pages 1 to 3. Every page gets a family name of its own, ending
        // in P2 for page 2, so a test can see which page's font was registered.
        for (qint64 page = 1; page <= 3; ++page) {
            registrar.fontFamiliesByData.insert(
                samplePageFont(page, fontVariant(edition)),
                {QStringLiteral("Sample%1P%2").arg(edition.rawValue()).arg(page)});
        }
    }
    registrar.fontFamiliesByData.insert(indoPakFont(), {QStringLiteral("SampleIndoPak")});
}

} // namespace tarvilo::test
