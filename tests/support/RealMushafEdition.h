#pragma once

#include "data/mushaf/SQLiteMushafStore.h"
#include "reader/mushaf/MushafPageContent.h"
#include "reader/mushaf/MushafPageFontProvider.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace tarvilo {
class MushafPageFontRegistry;
}

namespace tarvilo::test {

/// The real default edition (Madinah 1405 H) of the QUL export named by TARVILO_QUL_EXPORT, in a temporary
/// store made once per process (a copy of the build's kept data-tool install of it, else imported here), with
/// a page-font provider over the export's "font-qpc-v1/x" folder. For integration tests and benchmarks;
/// absent without the export.
class RealMushafEdition {
public:
    /// The process's edition, made on first use; null when TARVILO_QUL_EXPORT names no export.
    static const RealMushafEdition* shared();

    const std::shared_ptr<SQLiteMushafStore>& store() const { return store_; }
    /// The store's database file.
    QString databasePath() const;
    const std::shared_ptr<const MushafPageFontProvider>& fontProvider() const { return provider_; }
    /// A new registry over the export's page fonts (capacity 6, page 1 pinned, as the data model makes
    /// them). Its owner calls `unregisterAll()` before dropping it.
    std::shared_ptr<MushafPageFontRegistry> makeFonts() const;
    /// Page `number` of the edition.
    MushafPageContent page(qint64 number) const;

private:
    explicit RealMushafEdition(const QString& exportFolder);

    QTemporaryDir folder_;
    std::shared_ptr<SQLiteMushafStore> store_;
    std::shared_ptr<const MushafPageFontProvider> provider_;
};

} // namespace tarvilo::test
