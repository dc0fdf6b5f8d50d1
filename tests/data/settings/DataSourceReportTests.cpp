#include "data/morphology/SQLiteMorphologyStore.h"
#include "data/recitation/SQLiteRecitationStore.h"
#include "data/settings/DataSourceReport.h"
#include "data/storage/SQLiteConnection.h"
#include "data/surahinfo/SQLiteSurahInfoStore.h"
#include "data/tafsir/SQLiteTafsirStore.h"
#include "data/tajweed/SQLiteTajweedStore.h"
#include "support/FakeTranslationStore.h"
#include "support/MemoryMushafStore.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

const QDateTime kImported = QDateTime::fromSecsSinceEpoch(1'717'171'717, Qt::UTC);

QString digest(char fill) {
    return QString(32, QLatin1Char(fill));
}

/// Every content store, filled with source records, in a temporary folder.
struct Stores {
    enum class Kind { mushaf, surahInfo, morphology, tafsir, recitation, tajweed };

    QTemporaryDir folder;
    std::shared_ptr<MemoryMushafStore> mushaf = std::make_shared<MemoryMushafStore>();
    std::shared_ptr<FakeTranslationStore> translations = std::make_shared<FakeTranslationStore>();
    std::shared_ptr<SQLiteSurahInfoStore> surahInfo;
    std::shared_ptr<SQLiteMorphologyStore> morphology;
    std::shared_ptr<SQLiteTafsirStore> tafsir;
    std::shared_ptr<SQLiteRecitationStore> recitation;
    std::shared_ptr<SQLiteTajweedStore> tajweed;

    // What the stores hold, in the order each store hands it out.
    std::vector<MushafSourceRecord> mushafRecords{{"layout", "r1", "layout.db", digest('a'), kImported},
                                                  {"uthmani", "r2", "uthmani.json", digest('b'), kImported}};
    std::vector<SurahInfoSourceRecord> surahInfoRecords{{SurahInfoLanguage::english, "en.json", digest('d'), kImported},
                                                        {SurahInfoLanguage::indonesian, "id.json", digest('c'), kImported}};
    std::vector<MorphologySourceRecord> morphologyRecords{
        {MorphologyKind::root, "word-root.db", digest('e'), kImported}};
    std::vector<TafsirSourceRecord> tafsirRecords{{"similar-ayahs", "similar.json", digest('f'), kImported},
                                                  {"topics", "topics.db", digest('1'), kImported}};
    TajweedSourceRecord tajweedRecord{"tajweed.json", digest('2'), kImported};
    RecitationSourceRecord thirdReciter{Reciter::all()[2].id, digest('3'), digest('4'), std::nullopt,
                                        std::nullopt, kImported};

    Stores() {
        const auto path = [this](const char* name) { return folder.filePath(QString::fromLatin1(name)); };
        mushaf->sourceRecords = mushafRecords;
        // Installed in the reverse of the fixed order; the last check recorded.
        translations->install(IndonesianTranslation::kompleksRajaFahd);
        translations->install(IndonesianTranslation::kemenag);
        translations->setLastCheckedAt(kImported);
        surahInfo = std::make_shared<SQLiteSurahInfoStore>(path("surah-info.sqlite"), false);
        surahInfo->replace(SurahInfoLanguage::indonesian, {}, surahInfoRecords[1]);
        surahInfo->replace(SurahInfoLanguage::english, {}, surahInfoRecords[0]);
        morphology = std::make_shared<SQLiteMorphologyStore>(path("morphology.sqlite"), false);
        morphology->replaceAll(MorphologyDataset{}, morphologyRecords);
        tafsir = std::make_shared<SQLiteTafsirStore>(path("tafsir.sqlite"), false);
        tafsir->replaceTopics({}, tafsirRecords[1]);
        tafsir->replaceSimilarAyahs({}, tafsirRecords[0]);
        recitation = std::make_shared<SQLiteRecitationStore>(path("recitation.sqlite"), false);
        recitation->replace(thirdReciter.reciterID, RecitationDataset{}, thirdReciter);
        tajweed = std::make_shared<SQLiteTajweedStore>(path("tajweed.sqlite"), false);
        tajweed->replaceAll(TajweedDataset{}, tajweedRecord, 1);
    }

    /// Makes the store's source records unreadable, as a damaged database would.
    void damage(Kind kind) {
        const auto drop = [this](const char* file, const char* table) {
            SQLiteConnection(folder.filePath(QString::fromLatin1(file)), false)
                .execute(QStringLiteral("DROP TABLE ") + QLatin1String(table));
        };
        switch (kind) {
        case Kind::mushaf:
            mushaf->failing.insert(MemoryMushafStore::Operation::sources);
            break;
        case Kind::surahInfo:
            drop("surah-info.sqlite", "surah_info_source");
            break;
        case Kind::morphology:
            drop("morphology.sqlite", "morphology_source");
            break;
        case Kind::tafsir:
            drop("tafsir.sqlite", "tafsir_source");
            break;
        case Kind::recitation:
            drop("recitation.sqlite", "recitation_source");
            break;
        case Kind::tajweed:
            drop("tajweed.sqlite", "tajweed_source");
            break;
        }
    }

    DataSourceReport load() const {
        return DataSourceReport::load(mushaf, translations, surahInfo, morphology, tafsir, recitation, tajweed);
    }

    /// What the report holds when every store answers.
    DataSourceReport expected() const {
        DataSourceReport report;
        report.mushaf = mushafRecords;
        for (const IndonesianTranslation translation : IndonesianTranslation::allCases()) {
            report.translations.push_back({translation, translations->installed(translation.key())});
        }
        report.lastCheckedAt = kImported;
        report.surahInfo = surahInfoRecords;
        report.morphology = morphologyRecords;
        report.tajweed = tajweedRecord;
        report.tafsir = tafsirRecords;
        for (const Reciter& reciter : Reciter::all()) {
            report.recitation.push_back(
                {reciter, reciter.id == thirdReciter.reciterID ? std::optional(thirdReciter) : std::nullopt});
        }
        return report;
    }
};

/// Field by field, so that a failure names the entry.
void expectReport(const DataSourceReport& actual, const DataSourceReport& expected) {
    EXPECT_EQ(actual.mushaf, expected.mushaf);
    EXPECT_EQ(actual.translations, expected.translations);
    EXPECT_EQ(actual.lastCheckedAt, expected.lastCheckedAt);
    EXPECT_EQ(actual.surahInfo, expected.surahInfo);
    EXPECT_EQ(actual.morphology, expected.morphology);
    EXPECT_EQ(actual.tajweed, expected.tajweed);
    EXPECT_EQ(actual.tafsir, expected.tafsir);
    EXPECT_EQ(actual.recitation, expected.recitation);
}

std::vector<IndonesianTranslation> translationOrder(const DataSourceReport& report) {
    std::vector<IndonesianTranslation> order;
    for (const auto& row : report.translations) {
        order.push_back(row.translation);
    }
    return order;
}

TEST(DataSourceReportTest, WithoutStoresEveryEntryIsEmptyAndTheFixedRowsStay) {
    const DataSourceReport report =
        DataSourceReport::load(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(report.mushaf.empty());
    EXPECT_TRUE(report.surahInfo.empty());
    EXPECT_TRUE(report.morphology.empty());
    EXPECT_TRUE(report.tafsir.empty());
    EXPECT_EQ(report.lastCheckedAt, std::nullopt);
    EXPECT_EQ(report.tajweed, std::nullopt);
    EXPECT_EQ(translationOrder(report), IndonesianTranslation::allCases());
    ASSERT_EQ(report.recitation.size(), Reciter::all().size());
    for (std::size_t i = 0; i < Reciter::all().size(); ++i) {
        EXPECT_EQ(report.recitation[i].reciter, Reciter::all()[i]);
        EXPECT_EQ(report.recitation[i].source, std::nullopt);
    }
    for (const auto& row : report.translations) {
        EXPECT_EQ(row.installed, std::nullopt);
    }
}

TEST(DataSourceReportTest, ReadsEveryStoreInItsOwnOrderAndKeepsTheFixedTranslationOrder) {
    Stores stores;
    const DataSourceReport report = stores.load();
    expectReport(report, stores.expected());
    EXPECT_EQ(translationOrder(report), IndonesianTranslation::allCases());
    EXPECT_TRUE(report.translations[0].installed.has_value());
    EXPECT_FALSE(report.translations[1].installed.has_value());
}

TEST(DataSourceReportTest, AFailingStoreEmptiesOnlyItsOwnEntry) {
    using Kind = Stores::Kind;
    for (const Kind kind : {Kind::mushaf, Kind::surahInfo, Kind::morphology, Kind::tafsir, Kind::recitation,
                            Kind::tajweed}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Stores stores;
        DataSourceReport expected = stores.expected();
        switch (kind) {
        case Kind::mushaf:
            expected.mushaf.clear();
            break;
        case Kind::surahInfo:
            expected.surahInfo.clear();
            break;
        case Kind::morphology:
            expected.morphology.clear();
            break;
        case Kind::tafsir:
            expected.tafsir.clear();
            break;
        case Kind::recitation:
            for (auto& row : expected.recitation) {
                row.source.reset();
            }
            break;
        case Kind::tajweed:
            expected.tajweed.reset();
            break;
        }
        stores.damage(kind);
        expectReport(stores.load(), expected);
    }

    // One translation that cannot be read loses only its record; the time of the last check stays.
    Stores stores;
    DataSourceReport expected = stores.expected();
    expected.translations[0].installed.reset();
    stores.translations->failingInstalledKeys.insert(IndonesianTranslation(IndonesianTranslation::kemenag).key());
    expectReport(stores.load(), expected);
}

TEST(DataSourceReportTest, VersionsAreTheFirstEightCharactersOfTheRightDigest) {
    EXPECT_EQ(DataSourceReport::shortVersion(QStringLiteral("0123456789abcdef0123456789abcdef")),
              QStringLiteral("01234567"));
    EXPECT_EQ(DataSourceReport::shortVersion(QStringLiteral("abcde")), QStringLiteral("abcde"));
    EXPECT_EQ(DataSourceReport::shortVersion(QString()), QString());

    const RecitationSourceRecord record{QStringLiteral("qari"), digest('a'), digest('b'), digest('c'), std::nullopt,
                                        kImported};
    EXPECT_EQ(DataSourceReport::timingVersion(record), QStringLiteral("bbbbbbbb"));
    RecitationSourceRecord otherFiles = record;
    otherFiles.surahFileMD5 = digest('d');
    otherFiles.archiveMD5 = digest('e');
    EXPECT_EQ(DataSourceReport::timingVersion(otherFiles), DataSourceReport::timingVersion(record));
    RecitationSourceRecord otherSegments = record;
    otherSegments.segmentsFileMD5 = digest('f');
    EXPECT_NE(DataSourceReport::timingVersion(otherSegments), DataSourceReport::timingVersion(record));
}

} // namespace
