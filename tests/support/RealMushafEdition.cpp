#include "support/RealMushafEdition.h"

#include "data/mushaf/VarozaVmporter.h"
#include "reader/mushaf/DirectoryMushafPageFontProvider.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "support/TestPaths.h"

#include <QDateTime>
#include <QDir>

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
    store_ = std::make_shared<SQLiteMushafStore>(databasePath(), false);
    VarozaVmporter(store_).importQUL(QULSourceFiles(exportFolder, MushafLayoutEdition::madinah1405), false,
                                     QDateTime::currentDateTimeUtc());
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
