/*
 * Assembles the data for search tests once per process: the shared mushaf store, translations
 * imported through a local server, and a morphology database generated from the mushaf's own
 * words. shared() checks that both data folders are named before it builds anything.
 */
#include "support/SearchRealData.h"

#include "data/morphology/MorphologyImporter.h"
#include "data/translation/NetworkQuranEncClient.h"
#include "data/translation/TranslationUpdateService.h"
#include "support/FakeBackgroundActivity.h"
#include "support/LoopbackHttpServer.h"
#include "support/MorphologyExportBuilder.h"
#include "support/RealMushafEdition.h"
#include "support/TestPaths.h"

#include <QDateTime>
#include <QDir>

namespace tarvilo::test {

QString SearchRealData::missingReason() {
    if (qulExportFolder().isEmpty()) {
        return QStringLiteral("TARVILO_QUL_EXPORT does not name a QUL export folder");
    }
    if (quranEncFolder().isEmpty()) {
        return QStringLiteral("TARVILO_QURANENC_DATA does not name the translation service's data");
    }
    return {};
}

const SearchRealData* SearchRealData::shared() {
    // This check has to precede the static object, whose constructor dereferences the shared
    // edition, and that is null without an export folder.
    if (!missingReason().isEmpty()) {
        return nullptr;
    }
    static const SearchRealData data;
    return &data;
}

std::shared_ptr<SQLiteTranslationStore> SearchRealData::importTranslations(const QString& folder) {
    // The server lives only as long as this call, so the downloads belong to checkNow();
    // afterwards callers read from the store alone.
    LoopbackHttpServer server;
    server.serveFolder(QStringLiteral("/api/v1"), quranEncFolder());
    auto translations = SQLiteTranslationStore::defaultStore(folder);
    TranslationUpdateService service(
        translations, std::make_shared<NetworkQuranEncClient>(server.url(QStringLiteral("/api/v1"))),
        FakeBackgroundActivity::makerOf(std::make_shared<FakeBackgroundActivity>()));
    service.checkNow();
    return translations;
}

SearchRealData::SearchRealData() {
    store_ = RealMushafEdition::shared()->store();
    translations_ = importTranslations(folder_.path());

    // The export is written from the store's words and imported with the same store's word ids, so
    // the morphology refers to words that the mushaf has.
    const MorphologySourceFiles files(QDir(folder_.path()).filePath(QStringLiteral("morphology-export")));
    MorphologyExportBuilder::generated(store_->sharedText().words).write(files);
    morphology_ =
        std::make_shared<SQLiteMorphologyStore>(folder_.filePath(QStringLiteral("morphology.sqlite")), false);
    MorphologyImporter(morphology_)
        .importQUL(files, store_->wordIdsByLocation(), false, QDateTime::currentDateTimeUtc());
}

} // namespace tarvilo::test
