#pragma once

#include "data/morphology/SQLiteMorphologyStore.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "data/translation/SQLiteTranslationStore.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace tarvilo::test {

/// The real stores search runs over, set up once per process for integration tests and benchmarks: the
/// default edition of the QUL export (TARVILO_QUL_EXPORT), the Indonesian translation imported by the
/// translation service's importer from a loopback server over TARVILO_QURANENC_DATA, and a generated
/// morphology export over the edition's real words, imported by the morphology importer.
class SearchRealData {
public:
    /// The process's data; null when either folder is missing (`missingReason` then says which).
    static const SearchRealData* shared();
    /// Why `shared()` is null; empty when it is not.
    static QString missingReason();
    /// The translations of TARVILO_QURANENC_DATA imported as the application does into the translation
    /// database of `folder` (made when missing). Only when `missingReason()` is empty.
    static std::shared_ptr<SQLiteTranslationStore> importTranslations(const QString& folder);

    const std::shared_ptr<SQLiteMushafStore>& store() const { return store_; }
    const std::shared_ptr<SQLiteTranslationStore>& translations() const { return translations_; }
    const std::shared_ptr<SQLiteMorphologyStore>& morphology() const { return morphology_; }
    /// A folder that lives as long as the process, for indexes.
    QString folder() const { return folder_.path(); }

private:
    SearchRealData();

    QTemporaryDir folder_;
    std::shared_ptr<SQLiteMushafStore> store_;
    std::shared_ptr<SQLiteTranslationStore> translations_;
    std::shared_ptr<SQLiteMorphologyStore> morphology_;
};

} // namespace tarvilo::test
