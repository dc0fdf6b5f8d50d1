/*
 * Imports small generated recitation exports into a SQLite store and checks the rows, the source
 * record and the refusals. Each run goes from a builder that writes surah.json and segments.json,
 * through a new RecitationImporter, into the fixture's store, so the store is what carries state
 * from one run to the next. An empty result means the stored import is still current, which
 * depends on the digests of both JSON files and on the address correction rule, but not on the
 * archive. Refused input throws and must leave the earlier import untouched.
 */
#include "data/mushaf/VarozaVmportError.h"
#include "data/recitation/RecitationImporter.h"
#include "data/recitation/SQLiteRecitationStore.h"
#include "data/storage/FileDigest.h"
#include "data/storage/SQLiteStoreError.h"
#include "support/MushafDataFixtures.h"
#include "support/QtPrinters.h"
#include "support/RecitationExportBuilder.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTimeZone>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvilo;
using test::RecitationExportBuilder;

namespace {

// Both times are passed in as the import time, so the importedAt of a record tells which run wrote
// it.
const QDateTime kFirst = QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5), QTimeZone::utc());
const QDateTime kLater = kFirst.addDays(3);

// Gives each test its own directory and an empty store. The helper run() leaves the sample word
// ids and the audio server fixed, so tests that need another server build the importer themselves.
class RecitationImporterTest : public ::testing::Test {
protected:
    QString exportFolder() const { return dir.filePath(QStringLiteral("export")); }

    std::shared_ptr<SQLiteRecitationStore> store;

    void SetUp() override {
        // Opened here and not in an initializer of the member: dir is declared below store and
        // would not be built yet.
        store =
            std::make_shared<SQLiteRecitationStore>(dir.filePath(QStringLiteral("recitation.sqlite")), false);
    }

    // Returns the summary of a written import, or nothing when the stored one is current and force
    // is off. Refused input comes out as an exception, which the tests catch themselves.
    std::optional<RecitationImportSummary> run(const RecitationSourceFiles& files, bool force = false,
                                               const QDateTime& now = kFirst) {
        return RecitationImporter(store, RecitationExportBuilder::audioServer())
            .importQUL(files, RecitationExportBuilder::sampleWordIds(), force, now);
    }

    QTemporaryDir dir;
};

TEST_F(RecitationImporterTest, WritesTheReciterWithDigestsAndCounts) {
    const RecitationSourceFiles files = RecitationExportBuilder::sample(Reciter::qariBMurattal())
                                            .write(exportFolder(), Reciter::qariBMurattal());

    // Two surahs with 7 + 5 = 12 ayahs and 77 word segments; the final 0 is the number of
    // corrected addresses.
    EXPECT_EQ(run(files), (RecitationImportSummary{QStringLiteral("qari-b-murattal"), 2, 12, 77, 0}));

    const std::optional<RecitationSourceRecord> source = store->source(QStringLiteral("qari-b-murattal"));
    ASSERT_TRUE(source);
    EXPECT_EQ(source->surahFileMD5, FileDigest::md5(files.surahFile));
    EXPECT_EQ(source->segmentsFileMD5, FileDigest::md5(files.segmentsFile));
    // The export has no archive and this reciter no correction rule. Both are recorded as absent
    // and not as empty text.
    EXPECT_EQ(source->archiveMD5, std::nullopt);
    EXPECT_EQ(source->urlCorrection, std::nullopt);
    EXPECT_EQ(source->importedAt, kFirst);

    const std::vector<RecitationSurahAudio> audio = store->surahAudio(QStringLiteral("qari-b-murattal"));
    ASSERT_EQ(audio.size(), 2u);
    // The rows come in surah order, so index 1 is surah 2.
    EXPECT_EQ(audio[1].surah, 2);
    EXPECT_EQ(audio[1].audioURL.toString(),
              RecitationExportBuilder::audioAddress(Reciter::qariBMurattal(), 2));
    EXPECT_FALSE(audio[1].wasCorrected());

    // Surah 1: seven ayahs; the second word of ayah 2 (word id 7 of the sample words) starts 400 ms into
    // the ayah, which starts after ayah 1's five words and a pause.
    const RecitationTimeline timeline = store->timeline(QStringLiteral("qari-b-murattal"), 1);
    const std::optional<AyahTiming> second = timeline.timing(2);
    ASSERT_TRUE(second);
    // Five words of 400 ms and a pause of 100 ms put the start at 2100 ms.
    EXPECT_EQ(second->fromMs, 5 * 400 + 100);
    ASSERT_GE(second->segments.size(), 2u);
    // The segment carries a position counted from 0 in the list and the word number from the file,
    // counted from 1: the second word is 1 and 2. Its times run from 2500 to 2900 ms.
    EXPECT_EQ(second->segments[1],
              (WordSegment{1, 2, RecitationExportBuilder::sampleWordIds().value(QStringLiteral("1:2:2")),
                           second->fromMs + 400, second->fromMs + 800}));
}

TEST_F(RecitationImporterTest, CorrectsTheFirstReciterAddressesAndRecordsTheRuleFingerprint) {
    // The sample lists this reciter under the wrong base address, so surah 1 is the one that needs
    // correcting.
    RecitationExportBuilder builder = RecitationExportBuilder::sample(Reciter::qariAMurattal());
    // Surah 2 is already listed under the right recording: it stays as it is.
    const QString right =
        ReciterAudioCorrection::rule(Reciter::qariAMurattal().id, RecitationExportBuilder::audioServer())
            ->rightBase +
        u"/002.mp3"_qs;
    builder.surahs[u"2"_qs] = RecitationExportBuilder::surah(2, right, 30);
    const RecitationSourceFiles files = builder.write(exportFolder(), Reciter::qariAMurattal());

    const std::optional<RecitationImportSummary> summary = run(files);
    ASSERT_TRUE(summary);
    // Surah 1 alone counts. An address that is already right is neither changed nor counted.
    EXPECT_EQ(summary->correctedSurahs, 1);

    const ReciterAudioCorrection::Rule rule =
        *ReciterAudioCorrection::rule(u"qari-a-murattal"_qs, RecitationExportBuilder::audioServer());
    const std::vector<RecitationSurahAudio> audio = store->surahAudio(u"qari-a-murattal"_qs);
    ASSERT_EQ(audio.size(), 2u);
    // The address from the file is kept beside the corrected one, so a correction can be traced
    // back to its source.
    EXPECT_EQ(audio[0].sourceAudioURL.toString(), rule.wrongBase + u"/001.mp3"_qs);
    EXPECT_EQ(audio[0].audioURL.toString(), rule.rightBase + u"/001.mp3"_qs);
    EXPECT_EQ(audio[1].audioURL.toString(), right);
    EXPECT_FALSE(audio[1].wasCorrected());
    EXPECT_EQ(store->source(u"qari-a-murattal"_qs)->urlCorrection, rule.fingerprint());
    // The fingerprint spells out both bases, so a change to either one gives another text and
    // makes stored imports stale.
    EXPECT_EQ(rule.fingerprint(), rule.wrongBase + u" -> "_qs + rule.rightBase);

    // The same addresses for the muallim reciter are not touched, and its record carries no correction.
    const RecitationSourceFiles muallim = RecitationExportBuilder::sample(Reciter::qariAMurattal())
                                              .write(exportFolder(), Reciter::qariAMuallim());
    EXPECT_EQ(run(muallim)->correctedSurahs, 0);
    EXPECT_EQ(store->surahAudio(u"qari-a-muallim"_qs)[0].audioURL.toString(),
              rule.wrongBase + u"/001.mp3"_qs);
    EXPECT_EQ(store->source(u"qari-a-muallim"_qs)->urlCorrection, std::nullopt);

    // Without an audio server nothing is corrected and the record names no correction.
    const std::optional<RecitationImportSummary> uncorrected =
        RecitationImporter(store, std::nullopt)
            .importQUL(files, RecitationExportBuilder::sampleWordIds(), false, kLater);
    // The JSON files are unchanged and force is off, yet the import runs: the stored fingerprint
    // no longer matches, as without a server there is no rule. The rows written with corrected
    // addresses are replaced by those of the file.
    ASSERT_TRUE(uncorrected);
    EXPECT_EQ(uncorrected->correctedSurahs, 0);
    EXPECT_EQ(store->surahAudio(u"qari-a-murattal"_qs)[0].audioURL.toString(),
              rule.wrongBase + u"/001.mp3"_qs);
    EXPECT_EQ(store->source(u"qari-a-murattal"_qs)->urlCorrection, std::nullopt);
}

TEST_F(RecitationImporterTest, SkipsUnchangedJsonUnlessForcedAndIgnoresTheArchive) {
    RecitationExportBuilder builder = RecitationExportBuilder::sample(Reciter::qariAMurattal());
    const Reciter reciter = Reciter::qariAMurattal();
    const QString folder = QDir(exportFolder()).filePath(reciter.sourceFolderName());
    // The later name is written first, so that taking a.zip below cannot come from the order of
    // writing.
    test::writeTestFile(QDir(folder).filePath(u"b.zip"_qs), "second archive");
    test::writeTestFile(QDir(folder).filePath(u"a.zip"_qs), "first archive");
    RecitationSourceFiles files = builder.write(exportFolder(), reciter);
    // Asserted, because the comparisons below need a first import recorded at kFirst.
    ASSERT_TRUE(run(files));
    EXPECT_EQ(store->source(reciter.id)->archiveMD5, FileDigest::md5(QDir(folder).filePath(u"a.zip"_qs)));

    // Unchanged: nothing written, the import time stays.
    EXPECT_EQ(run(files, false, kLater), std::nullopt);
    // A new archive beside the same JSON files is not a new import either.
    test::writeTestFile(QDir(folder).filePath(u"a.zip"_qs), "changed archive");
    // The archive is digested for the record but takes no part in deciding whether the import is
    // current.
    EXPECT_EQ(run(files, false, kLater), std::nullopt);
    EXPECT_EQ(store->source(reciter.id)->importedAt, kFirst);

    // Forced: the same rows again, with the new time and archive digest.
    EXPECT_TRUE(run(files, true, kLater));
    EXPECT_EQ(store->source(reciter.id)->importedAt, kLater);
    // The forced run picks up the archive changed above, whose new digest the skipped runs had not
    // stored.
    EXPECT_EQ(store->source(reciter.id)->archiveMD5, FileDigest::md5(QDir(folder).filePath(u"a.zip"_qs)));

    // Another correction rule (here: the rule on another audio server) makes the stored import stale.
    const QUrl otherServer(u"https://audio.example"_qs);
    const std::optional<RecitationImportSummary> rerun =
        RecitationImporter(store, otherServer)
            .importQUL(files, RecitationExportBuilder::sampleWordIds(), false, kLater.addDays(1));
    ASSERT_TRUE(rerun);
    // The files still name the first server, which the new rule does not match. The import runs
    // and corrects nothing, but the new fingerprint is stored.
    EXPECT_EQ(rerun->correctedSurahs, 0);
    EXPECT_EQ(store->source(reciter.id)->urlCorrection,
              ReciterAudioCorrection::rule(reciter.id, otherServer)->fingerprint());

    // Either JSON file changing makes the import stale.
    for (const QString& name : {u"segments.json"_qs, u"surah.json"_qs}) {
        if (name == u"surah.json"_qs) {
            builder.surahs[u"1"_qs] =
                RecitationExportBuilder::surah(1, RecitationExportBuilder::audioAddress(reciter, 1), 999);
        } else {
            QJsonObject ayah = builder.segments[u"1:1"_qs].toObject();
            ayah[u"duration_ms"_qs] = 1;
            builder.segments[u"1:1"_qs] = ayah;
        }
        files = builder.write(exportFolder(), reciter);
        // Uses the same server as the last import. With run() the first server's rule would differ
        // from the stored fingerprint, and the import would go ahead even if the file change went
        // unnoticed.
        EXPECT_TRUE(RecitationImporter(store, otherServer)
                        .importQUL(files, RecitationExportBuilder::sampleWordIds(), false, kLater))
            << name.toStdString();
    }
}

TEST_F(RecitationImporterTest, AcceptsWholeFractionsReversedWindowsAndEmptySegments) {
    RecitationExportBuilder builder;
    // Numbers written as fractions count as integers when they are whole, and a member the
    // importer does not know is passed over.
    builder.surahs[u"1"_qs] = QJsonObject{{u"surah_number"_qs, 1.0},
                                          {u"audio_url"_qs, u"https://audio.example/1.mp3"_qs},
                                          {u"duration"_qs, 12.0},
                                          {u"extra"_qs, u"ignored"_qs}};
    const RecitationSourceFiles files = builder.write(exportFolder(), Reciter::qariCMurattal());
    // An empty "segments.json" gives the surahs without timings.
    EXPECT_EQ(run(files), (RecitationImportSummary{u"qari-c-murattal"_qs, 1, 0, 0, 0}));
    EXPECT_EQ(store->surahAudio(u"qari-c-murattal"_qs)[0].durationSeconds, 12);

    // The ayah's window runs backwards, from 5000 to 4000, and is stored as it is with a duration
    // of -1000. For a segment the rule is stricter: its end may equal its start, as 4100 does
    // here, but not lie before it.
    builder.segments[u"1:1"_qs] =
        RecitationExportBuilder::ayah(5000, 4000, QJsonArray{QJsonArray{1, 4100.0, 4100}});
    builder.write(exportFolder(), Reciter::qariCMurattal());
    // Not forced: the changed segments.json alone makes the earlier import stale. files still
    // names the same paths, which were written over.
    ASSERT_TRUE(run(files));
    const std::optional<AyahTiming> timing = store->timeline(u"qari-c-murattal"_qs, 1).timing(1);
    ASSERT_TRUE(timing);
    EXPECT_EQ(timing->fromMs, 5000);
    EXPECT_EQ(timing->toMs, 4000);
    EXPECT_EQ(timing->durationMs, -1000);
    EXPECT_EQ(timing->segments, (std::vector<WordSegment>{{0, 1, 1, 4100, 4100}}));
}

// One damaged input with the exact error expected for it. The damage is done either to the
// builder's data or, for content a builder cannot express, by raw bytes.
struct RefusedCase {
    const char* name;
    // Works on a fresh sample, so the damage of one case does not reach the next.
    std::function<void(RecitationExportBuilder&)> damage;
    /// Raw bytes for "surah.json" or "segments.json" instead of the builder's, when set.
    const char* rawFile = nullptr;
    // Read only when rawFile is set.
    const char* rawBytes = nullptr;
    VarozaVmportError::Kind kind;
    QString detail;
};

// toObject() returns a copy, so the changed object has to be put back into the builder. The two
// helpers below do the same for ayah 1:2.
void setSurahMember(RecitationExportBuilder& builder, const QString& member, const QJsonValue& value) {
    QJsonObject surah = builder.surahs[u"1"_qs].toObject();
    surah[member] = value;
    builder.surahs[u"1"_qs] = surah;
}

void setAyahMember(RecitationExportBuilder& builder, const QString& member, const QJsonValue& value) {
    QJsonObject ayah = builder.segments[u"1:2"_qs].toObject();
    ayah[member] = value;
    builder.segments[u"1:2"_qs] = ayah;
}

// Replaces an existing segment and does not append. The index has to lie within the segments of
// ayah 1:2; the cases go up to 3.
void setSegment(RecitationExportBuilder& builder, int index, const QJsonValue& value) {
    QJsonObject ayah = builder.segments[u"1:2"_qs].toObject();
    QJsonArray segments = ayah[u"segments"_qs].toArray();
    segments[index] = value;
    ayah[u"segments"_qs] = segments;
    builder.segments[u"1:2"_qs] = ayah;
}

TEST_F(RecitationImporterTest, RefusesBadInputWithItsTextAndLeavesTheStoreAsItWas) {
    // One text stands for a faulty start, end, duration or segments member of the ayah. Likewise
    // the text for a surah covers its address as well as its duration.
    const QString badAyah = u"segments.json: ayat 1:2 tanpa timestamp atau segments yang sah"_qs;
    const QString badDuration = u"surah.json: surah 1 tanpa audio_url atau duration yang sah"_qs;
    // Used for a key that is out of range or no number, and for a surah_number that is missing
    // agreement with the key or is not a number.
    const auto badKey = [](const QString& key) {
        return u"surah.json: kunci "_qs + key + u" bukan surah 1...114 yang sesuai surah_number"_qs;
    };
    // The index counts from 0 within the ayah's list, so a fault in the third segment is reported
    // as 2.
    const auto badSegment = [](int index) {
        return u"segments.json: segmen %1 ayat 1:2 bukan [kata, mulai, akhir] yang sah"_qs.arg(index);
    };
    // For the cases that replace a whole file with raw bytes.
    const auto noop = [](RecitationExportBuilder&) {};
    const RefusedCase cases[] = {
        {"surah file is no JSON", noop, "surah.json", "{\"1\": ", VarozaVmportError::Kind::malformed,
         u"surah.json: bukan objek JSON per kunci"_qs},
        {"surah file is an array", noop, "surah.json", "[]", VarozaVmportError::Kind::malformed,
         u"surah.json: bukan objek JSON per kunci"_qs},
        {"surah member is no object", [](RecitationExportBuilder& b) { b.surahs[u"3"_qs] = 3; }, nullptr,
         nullptr, VarozaVmportError::Kind::malformed, u"surah.json: bukan objek JSON per kunci"_qs},
        {"surah file is empty", [](RecitationExportBuilder& b) { b.surahs = {}; }, nullptr, nullptr,
         VarozaVmportError::Kind::malformed, u"surah.json kosong"_qs},
        {"surah 0",
         [](RecitationExportBuilder& b) {
             // Key and surah_number agree, so the range from 1 to 114 is the one rule broken here;
             // surah 115 tests the other end.
             b.surahs[u"0"_qs] = RecitationExportBuilder::surah(0, u"https://a/0"_qs, 1);
         },
         nullptr, nullptr, VarozaVmportError::Kind::malformed, badKey(u"0"_qs)},
        {"surah 115",
         [](RecitationExportBuilder& b) {
             b.surahs[u"115"_qs] = RecitationExportBuilder::surah(115, u"https://a/0"_qs, 1);
         },
         nullptr, nullptr, VarozaVmportError::Kind::malformed, badKey(u"115"_qs)},
        {"surah key that is no number",
         [](RecitationExportBuilder& b) {
             b.surahs[u"one"_qs] = RecitationExportBuilder::surah(1, u"https://a"_qs, 1);
         },
         nullptr, nullptr, VarozaVmportError::Kind::malformed, badKey(u"one"_qs)},
        {"surah_number other than the key",
         [](RecitationExportBuilder& b) { setSurahMember(b, u"surah_number"_qs, 2); }, nullptr, nullptr,
         VarozaVmportError::Kind::malformed, badKey(u"1"_qs)},
        {"surah_number as text",
         [](RecitationExportBuilder& b) { setSurahMember(b, u"surah_number"_qs, u"1"_qs); }, nullptr, nullptr,
         VarozaVmportError::Kind::malformed, badKey(u"1"_qs)},
        {"duration with a fraction",
         [](RecitationExportBuilder& b) { setSurahMember(b, u"duration"_qs, 12.5); }, nullptr, nullptr,
         VarozaVmportError::Kind::malformed, badDuration},
        {"negative duration", [](RecitationExportBuilder& b) { setSurahMember(b, u"duration"_qs, -1); },
         nullptr, nullptr, VarozaVmportError::Kind::malformed, badDuration},
        {"duration as text", [](RecitationExportBuilder& b) { setSurahMember(b, u"duration"_qs, u"12"_qs); },
         nullptr, nullptr, VarozaVmportError::Kind::malformed, badDuration},
        {"duration beyond 64 bits",
         [](RecitationExportBuilder& b) { setSurahMember(b, u"duration"_qs, 1e20); }, nullptr, nullptr,
         VarozaVmportError::Kind::malformed, badDuration},
        {"missing duration",
         [](RecitationExportBuilder& b) {
             // A missing member gives the same error as one with a faulty value.
             QJsonObject surah = b.surahs[u"1"_qs].toObject();
             surah.remove(u"duration"_qs);
             b.surahs[u"1"_qs] = surah;
         },
         nullptr, nullptr, VarozaVmportError::Kind::malformed, badDuration},
        {"address without scheme",
         [](RecitationExportBuilder& b) { setSurahMember(b, u"audio_url"_qs, u"audio/001.mp3"_qs); }, nullptr,
         nullptr, VarozaVmportError::Kind::malformed, badDuration},
        {"address as number", [](RecitationExportBuilder& b) { setSurahMember(b, u"audio_url"_qs, 7); },
         nullptr, nullptr, VarozaVmportError::Kind::malformed, badDuration},
        {"segments file is no JSON", noop, "segments.json", "not json", VarozaVmportError::Kind::malformed,
         u"segments.json: bukan objek JSON per kunci"_qs},
        {"ayah member is no object", [](RecitationExportBuilder& b) { b.segments[u"1:9"_qs] = QJsonArray{}; },
         nullptr, nullptr, VarozaVmportError::Kind::malformed,
         u"segments.json: bukan objek JSON per kunci"_qs},
        {"ayah key with a dash",
         [](RecitationExportBuilder& b) { b.segments[u"1-1"_qs] = RecitationExportBuilder::ayah(0, 1, {}); },
         nullptr, nullptr, VarozaVmportError::Kind::malformed,
         u"segments.json: kunci 1-1 bukan surah:ayah"_qs},
        {"ayah 0",
         [](RecitationExportBuilder& b) { b.segments[u"1:0"_qs] = RecitationExportBuilder::ayah(0, 1, {}); },
         nullptr, nullptr, VarozaVmportError::Kind::malformed,
         u"segments.json: kunci 1:0 bukan surah:ayah"_qs},
        {"ayah key with three parts",
         [](RecitationExportBuilder& b) {
             // Even though it begins like the valid key 1:1, the key must have exactly two parts.
             b.segments[u"1:1:1"_qs] = RecitationExportBuilder::ayah(0, 1, {});
         },
         nullptr, nullptr, VarozaVmportError::Kind::malformed,
         u"segments.json: kunci 1:1:1 bukan surah:ayah"_qs},
        {"ayah of a surah without audio",
         [](RecitationExportBuilder& b) { b.segments[u"3:1"_qs] = RecitationExportBuilder::ayah(0, 1, {}); },
         nullptr, nullptr, VarozaVmportError::Kind::inconsistent,
         u"segments.json: ayat 3:1 tanpa berkas audio surah di surah.json"_qs},
        {"negative start of ayah",
         [](RecitationExportBuilder& b) { setAyahMember(b, u"timestamp_from"_qs, -1); }, nullptr, nullptr,
         VarozaVmportError::Kind::malformed, badAyah},
        {"end of ayah as text",
         [](RecitationExportBuilder& b) { setAyahMember(b, u"timestamp_to"_qs, u"5"_qs); }, nullptr, nullptr,
         VarozaVmportError::Kind::malformed, badAyah},
        {"duration of ayah is null",
         [](RecitationExportBuilder& b) { setAyahMember(b, u"duration_ms"_qs, QJsonValue::Null); }, nullptr,
         nullptr, VarozaVmportError::Kind::malformed, badAyah},
        {"segments of numbers",
         [](RecitationExportBuilder& b) {
             // The member is a list, but its elements are no lists. That is reported for the ayah
             // as a whole and not for a single segment.
             setAyahMember(b, u"segments"_qs, QJsonArray{1, 2, 3});
         },
         nullptr, nullptr, VarozaVmportError::Kind::malformed, badAyah},
        {"segments as object",
         [](RecitationExportBuilder& b) { setAyahMember(b, u"segments"_qs, QJsonObject{}); }, nullptr,
         nullptr, VarozaVmportError::Kind::malformed, badAyah},
        {"segment of two numbers",
         [](RecitationExportBuilder& b) {
             setSegment(b, 0, QJsonArray{1, 2});
         },
         nullptr, nullptr, VarozaVmportError::Kind::malformed, badSegment(0)},
        {"segment ending before its start",
         [](RecitationExportBuilder& b) {
             // Ends 1 ms before it starts, the smallest step past the limit, since an equal start
             // and end is accepted.
             setSegment(b, 2, QJsonArray{3, 500, 499});
         },
         nullptr, nullptr, VarozaVmportError::Kind::malformed, badSegment(2)},
        {"segment with a negative start",
         [](RecitationExportBuilder& b) {
             setSegment(b, 1, QJsonArray{2, -1, 10});
         },
         nullptr, nullptr, VarozaVmportError::Kind::malformed, badSegment(1)},
        {"segment with a fraction",
         [](RecitationExportBuilder& b) {
             setSegment(b, 1, QJsonArray{2, 10.5, 20});
         },
         nullptr, nullptr, VarozaVmportError::Kind::malformed, badSegment(1)},
        {"segment with a position beyond 64 bits",
         [](RecitationExportBuilder& b) {
             // A whole number, but above the largest signed 64-bit value of about 9.2e18, so it
             // must be refused and not wrapped or cut.
             setSegment(b, 3, QJsonArray{1e19, 10, 20});
         },
         nullptr, nullptr, VarozaVmportError::Kind::malformed, badSegment(3)},
        {"seven unknown word positions",
         [](RecitationExportBuilder& b) {
             QJsonArray segments;
             // Seven positions the sample words do not have, in mixed order. The error counts all
             // seven but shows five, sorted as text: 11, 20, 30, 50 and 7, so 7 comes after 50,
             // and 8 and 9 are left out.
             for (int position : {20, 9, 30, 11, 8, 50, 7}) {
                 segments.append(QJsonArray{position, 0, 1});
             }
             // Must not be counted, or the error would speak of eight.
             segments.append(QJsonArray{1, 0, 1}); // known
             setAyahMember(b, u"segments"_qs, segments);
         },
         nullptr, nullptr, VarozaVmportError::Kind::inconsistent,
         u"7 posisi kata di segments.json tidak ada di data kata (contoh: 1:2:11, 1:2:20, 1:2:30, 1:2:50, 1:2:7)"_qs},
    };

    const Reciter reciter = Reciter::qariBMurattal();
    // A good import comes first, so that each refusal has stored rows it could damage.
    const RecitationSourceFiles files =
        RecitationExportBuilder::sample(reciter).write(exportFolder(), reciter);
    ASSERT_TRUE(run(files));
    const std::optional<RecitationSourceRecord> sourceBefore = store->source(reciter.id);
    const std::vector<RecitationSurahAudio> audioBefore = store->surahAudio(reciter.id);
    const RecitationTimeline timelineBefore = store->timeline(reciter.id, 1);

    for (const RefusedCase& refused : cases) {
        SCOPED_TRACE(refused.name);
        RecitationExportBuilder builder = RecitationExportBuilder::sample(reciter);
        refused.damage(builder);
        // Writes both JSON files anew, which also replaces the raw bytes left by the case before.
        builder.write(exportFolder(), reciter);
        // Has to follow write(), which would otherwise put the builder's version back over the raw
        // file.
        if (refused.rawFile) {
            RecitationExportBuilder::writeBytes(exportFolder(), reciter, QString::fromLatin1(refused.rawFile),
                                                refused.rawBytes);
        }
        try {
            // Forced and with a later time, so the run cannot be skipped as current, and a record
            // written in spite of the error would show in importedAt.
            run(files, true, kLater);
            ADD_FAILURE() << "imported";
        } catch (const VarozaVmportError& error) {
            EXPECT_EQ(error.kind, refused.kind);
            EXPECT_EQ(error.detail, refused.detail);
        }
        // Compared after each case and not once at the end, so the scoped trace names the input
        // that changed the store.
        EXPECT_EQ(store->source(reciter.id), sourceBefore);
        EXPECT_EQ(store->surahAudio(reciter.id), audioBefore);
        EXPECT_EQ(store->timeline(reciter.id, 1), timelineBefore);
    }
}

TEST_F(RecitationImporterTest, PassesOnTheStoreErrorOfASurahWrittenTwice) {
    const Reciter reciter = Reciter::qariBMurattal();
    RecitationExportBuilder builder = RecitationExportBuilder::sample(reciter);
    const RecitationSourceFiles files = builder.write(exportFolder(), reciter);
    ASSERT_TRUE(run(files));
    const std::optional<RecitationSourceRecord> before = store->source(reciter.id);

    // "01" passes as surah 1 and collides with "1" in the store.
    builder.surahs[u"01"_qs] = RecitationExportBuilder::surah(1, u"https://audio.example/1.mp3"_qs, 5);
    builder.write(exportFolder(), reciter);
    // The key passes the importer's checks, so the collision first shows while rows are being
    // written. The store's own error type comes through and is not turned into an import error.
    EXPECT_THROW(run(files, true, kLater), SQLiteStoreError);
    // The forced import had begun to replace the reciter's rows; record and surahs are as before,
    // so a failure halfway undoes the whole write.
    EXPECT_EQ(store->source(reciter.id), before);
    EXPECT_EQ(store->surahAudio(reciter.id).size(), 2u);
}

TEST_F(RecitationImporterTest, AMissingOrUnreadableFileIsNamed) {
    const Reciter reciter = Reciter::qariBMurattal();
    // Only one of the two JSON files exists. find() still returns the set, and the missing file is
    // reported when the import tries to read it.
    RecitationExportBuilder::writeBytes(exportFolder(), reciter, u"segments.json"_qs, "{}");
    const std::optional<RecitationSourceFiles> onlySegments =
        RecitationSourceFiles::find(reciter, exportFolder());
    ASSERT_TRUE(onlySegments);
    try {
        run(*onlySegments);
        ADD_FAILURE() << "imported";
    } catch (const VarozaVmportError& error) {
        EXPECT_EQ(error, VarozaVmportError::unreadableFile(u"surah.json"_qs));
    }
    // A folder in the place of the archive cannot be digested.
    RecitationSourceFiles files = RecitationExportBuilder::sample(reciter).write(exportFolder(), reciter);
    files.archiveFile = QDir(exportFolder()).filePath(u"folder.zip"_qs);
    // A directory with the name of an archive exists but cannot be read as a file.
    QDir().mkpath(*files.archiveFile);
    // Both JSON files are good here. Although the archive does not decide whether an import is
    // current, one that is named must be readable.
    EXPECT_THROW(run(files), VarozaVmportError);
    // Neither attempt left a record, so the archive's digest is not skipped over with a partial
    // import.
    EXPECT_EQ(store->source(reciter.id), std::nullopt);
}

} // namespace
