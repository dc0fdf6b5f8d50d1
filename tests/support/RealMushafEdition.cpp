/*
 * Builds one real mushaf edition per process and reads pages and fonts from it. The first call of
 * shared() runs the constructor, which fills a temporary database, either by copying the kept
 * install or by importing the export, and then opens the font folder. Page loading and new font
 * registries draw on that one store and provider.
 */
#include "support/RealMushafEdition.h"

#include "data/mushaf/VarozaVmporter.h"
#include "reader/mushaf/DirectoryMushafPageFontProvider.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "support/RealDataRoot.h"
#include "support/TestPaths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace tarvilo::test {

const RealMushafEdition* RealMushafEdition::shared() {
    static const QString folder = qulExportFolder();
    if (folder.isEmpty()) {
        return nullptr;
    }
    static const RealMushafEdition edition(folder);
    return &edition;
}

RealMushafEdition::RealMushafEdition(const QString& exportFolder) {
    // The data tool's install of the export, kept by the build for every test process, gives the same
    // database as an import here: a copy of it is much quicker.
    QString why;
    const QString kept = keptRealDataRoot(QStringLiteral(TARVILO_BINARY_DIR), why);
    // The copy lands on the path the store opens next, so it has to come before the store is made.
    // If it fails, the import below fills the database through that store instead.
    const bool copied =
        !kept.isEmpty() && QFile::copy(QDir(kept).filePath(QStringLiteral("mushaf.sqlite")), databasePath());
    store_ = std::make_shared<SQLiteMushafStore>(databasePath(), false);
    if (!copied) {
        VarozaVmporter(store_).importQUL(QULSourceFiles(exportFolder, MushafLayoutEdition::madinah1405),
                                         false, QDateTime::currentDateTimeUtc());
    }
    provider_ = std::make_shared<DirectoryMushafPageFontProvider>(
        QDir(exportFolder).filePath(QStringLiteral("font-qpc-v1/x")));
}

QString RealMushafEdition::databasePath() const {
    return folder_.filePath(QStringLiteral("mushaf.sqlite"));
}

std::shared_ptr<MushafPageFontRegistry> RealMushafEdition::makeFonts() const {
    return std::make_shared<MushafPageFontRegistry>(provider_, 6, std::set<qint64>{1});
}

MushafPageContent RealMushafEdition::page(qint64 number) const {
    return MushafPageContent::load(number, *store_, MushafLayoutEdition::madinah1405);
}

} // namespace tarvilo::test
