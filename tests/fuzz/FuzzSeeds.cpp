// Writes a small seed corpus for every fuzzer into the folder named on the command line, one sub-folder per
// fuzzer ("<folder>/<fuzzer>/seed-<n>"): well-formed inputs of each format, so that a fuzzing run starts
// deep inside its parser rather than at the first byte it refuses. Everything is made here; nothing is
// read from elsewhere.

#include "data/library/SQLiteLibraryStore.h"
#include "data/storage/SQLiteConnection.h"
#include "support/ZipWriter.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

using tarvilo::SQLiteConnection;
using tarvilo::SQLiteLibraryStore;
using tarvilo::test::ZipWriter;

namespace {

using Seeds = std::vector<QByteArray>;

// Compact form adds no whitespace, and QJsonObject keeps its keys sorted, so equal objects give
// the same bytes on each run whatever order their members were inserted in.
QByteArray compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Appends the low 16 bits, high byte first: 0x0102 becomes the bytes 01 02. Higher bits are masked
// off, so 0x10005 would be written as 00 05; callers keep their values in range.
void put16(QByteArray& bytes, quint64 value) {
    bytes.append(static_cast<char>((value >> 8) & 0xFF)).append(static_cast<char>(value & 0xFF));
}

// Built from two put16 calls, high half first, which makes the whole number big-endian: 26 becomes
// 00 00 00 1A.
void put32(QByteArray& bytes, quint64 value) {
    put16(bytes, (value >> 16) & 0xFFFF);
    put16(bytes, value & 0xFFFF);
}

// One archive for each record kind ZipWriter offers, one with no records and one that mixes kinds.
// The repeated text is 15 × 40 = 600 bytes, repetitive enough for deflate to shorten it.
Seeds zipArchives() {
    const QByteArray text = QByteArray("page line word ").repeated(40);
    ZipWriter empty;
    ZipWriter stored;
    stored.records = {ZipWriter::stored("layout.db", text)};
    ZipWriter deflated;
    deflated.records = {ZipWriter::deflated("p1.ttf", text)};
    ZipWriter descriptor;
    descriptor.records = {ZipWriter::deflatedWithDescriptor("qpc-v4.json", text)};
    ZipWriter several;
    // Stored and deflated entries stand side by side, one entry has no content, and the archive
    // carries a comment, so the end of the archive is not simply the end of its fixed fields.
    several.records = {ZipWriter::stored("a.txt", "a"), ZipWriter::deflated("b-c_d.bin", text),
                       ZipWriter::stored("empty.txt", {}), ZipWriter::deflated("p604.ttf", QByteArray(300, 'x'))};
    several.comment = "comment";
    Seeds seeds;
    for (const ZipWriter* writer : {&empty, &stored, &deflated, &descriptor, &several}) {
        seeds.push_back(writer->bytes());
    }
    return seeds;
}

/// The colour glyph fuzzer's input: a 32-bit big-endian length, a 'COLR' table of that length, then a
/// 'CPAL' table.
Seeds colorGlyphTables() {
    // Glyph 7 in two layers, glyph 9 in one; two palettes of two entries that share a colour record.
    QByteArray colr;
    // The COLR version 0 header takes 2 + 2 + 4 + 4 + 2 = 14 bytes, which is why the base glyph
    // records start at offset 14. Two records of 6 bytes follow, so the layers start at 14 + 12 =
    // 26. Adding a glyph means changing the record count and the second offset together.
    put16(colr, 0);
    put16(colr, 2);
    put32(colr, 14);
    put32(colr, 14 + 6 * 2);
    put16(colr, 3);
    // Each record names a glyph, its first layer and its number of layers. Glyph 7 takes layers 0
    // and 1, glyph 9 takes layer 2, which uses up the three layers declared above. The format
    // wants these records in ascending glyph order.
    for (const auto& [glyph, first, count] : {std::tuple{7, 0, 2}, std::tuple{9, 2, 1}}) {
        put16(colr, glyph);
        put16(colr, first);
        put16(colr, count);
    }
    // Each layer is a glyph and a palette entry, 4 bytes together, so the finished table is 26 + 3
    // × 4 = 38 bytes. Entry 0xFFFF is the format's special value for the text colour rather than
    // an index into the palette; the other entries stay below the two that each palette has.
    for (const auto& [glyph, entry] : {std::pair{20, 1}, std::pair{21, 0xFFFF}, std::pair{22, 0}}) {
        put16(colr, glyph);
        put16(colr, entry);
    }
    // Builds the same palettes as a version 0 or version 1 table. The counts written after the
    // version are entries per palette, palettes and colour records, in that order.
    const auto cpal = [](quint16 version) {
        QByteArray table;
        put16(table, version);
        put16(table, 2);
        put16(table, 2);
        put16(table, 3);
        // Offset of the colour records: 12 header bytes plus two 2-byte palette indices gives 16.
        // Version 1 puts three more 32-bit offsets before the records, which moves them to 28.
        put32(table, 12 + 2 * 2 + (version == 1 ? 12 : 0));
        // First colour record of each palette. With two entries each, palette 0 covers records 0
        // and 1 and palette 1 covers records 1 and 2, so three records serve four entries.
        put16(table, 0);
        put16(table, 1);
        if (version == 1) {
            // No palette types, labels or entry labels.
            put32(table, 0);
            put32(table, 0);
            put32(table, 0);
        }
        // Three colour records of 4 bytes, matching the count in the header.
        table.append(QByteArray::fromHex("01020304" "0a141e28" "01020304"));
        return table;
    };
    // Only the COLR table gets a length, here 38; the CPAL table is whatever remains after it. The
    // prefix is taken from the actual size, so it stays right when the table above changes.
    const auto input = [](const QByteArray& colrTable, const QByteArray& cpalTable) {
        QByteArray bytes;
        put32(bytes, quint64(colrTable.size()));
        return bytes + colrTable + cpalTable;
    };
    return {input(colr, cpal(0)), input(colr, cpal(1))};
}

// Beyond plain paragraphs, the fragments hold named, decimal and hexadecimal entities, nested
// lists, a comment, a doctype and upper-case tags. The last one also has a '>' inside a quoted
// attribute and a '<' that opens no tag.
Seeds surahInfoHTML() {
    return {
        "<h2>Nama</h2><p>Surah ini diturunkan di <b>Makkah</b> &amp; terdiri atas <em>tujuh</em> ayat &ndash; "
        "disebut &ldquo;Pembuka&rdquo;&hellip;<br>Dibaca pada setiap rakaat. **Induk Kitab**.</p>",
        "<p class=\"arabic translation\">Segala puji bagi Allah &#x2014; Tuhan semesta alam</p>"
        "<blockquote>kutipan</blockquote><div>bagian</div>",
        "<ul><li>Pujian</li><li><p>Hari</p><p>pembalasan</p></li></ul><ol><li>Pertama<ul><li>dalam</li></ul>"
        "</li><li>Kedua</li></ol><!-- catatan --><h3>Akhir</h3>",
        "<!DOCTYPE html><P title='a>b'>T &#65; &copy; x<3 <strong><i>tebal miring</i></strong></P>",
    };
}

// A single seed with a row for each of the 114 surahs. The number appears twice, as the text key
// of the row and as a JSON number in surah_number, and both come from the same loop variable so
// that they agree.
Seeds surahInfoJson() {
    QJsonObject rows;
    for (int surah = 1; surah <= 114; ++surah) {
        rows.insert(QString::number(surah),
                    QJsonObject{{QStringLiteral("surah_number"), surah},
                                {QStringLiteral("surah_name"), QStringLiteral("Surah %1").arg(surah)},
                                {QStringLiteral("text"), QStringLiteral("<p>Surah <b>%1</b></p>").arg(surah)},
                                {QStringLiteral("short_text"), QStringLiteral("short %1").arg(surah)}});
    }
    return {compact(rows)};
}

/// Over the fuzzer's mushaf of three surahs of seven ayahs.
Seeds similarAyahJson() {
    // Only the key, score and word list vary. The word count and coverage are fixed at 3 and 60
    // and are not worked out from the words passed in.
    const auto match = [](const char* key, int score, const QJsonArray& words) {
        return QJsonObject{{QStringLiteral("matched_ayah_key"), QString::fromLatin1(key)},
                           {QStringLiteral("matched_words_count"), 3},
                           {QStringLiteral("coverage"), 60},
                           {QStringLiteral("score"), score},
                           {QStringLiteral("match_words"), words}};
    };
    QJsonObject similar;
    // Every ayah key, on either side, stays within surahs 1 to 3 and ayahs 1 to 7. A key outside
    // the fuzzer's mushaf would no longer describe an ayah it has.
    similar.insert(QStringLiteral("1:7"), QJsonArray{match("2:1", 3, QJsonArray{QJsonArray{1, 2}}),
                                                     match("2:2", 5, QJsonArray{})});
    similar.insert(QStringLiteral("3:4"), QJsonArray{match("1:1", 80, QJsonArray{QJsonArray{4}, QJsonArray{1, 3}})});
    return {compact(similar), compact(QJsonObject{})};
}

Seeds widgetLinks() {
    return {"tarvilo://ayah/2/255", "tarvilo://continue", "tarvilo://ayah/114/6", "tarvilo://daily"};
}

Seeds widgetSnapshots() {
    const QJsonObject word{{QStringLiteral("page"), 604}, {QStringLiteral("glyph"), QStringLiteral("\uFB51")},
                           {QStringLiteral("text"), QStringLiteral("قُلْ")}};
    const QJsonObject daily{{QStringLiteral("date"), QStringLiteral("2024-03-01")},
                            {QStringLiteral("surah"), 112},
                            {QStringLiteral("ayah"), 1},
                            {QStringLiteral("surahName"), QStringLiteral("Al-Ikhlas")},
                            {QStringLiteral("page"), 604},
                            {QStringLiteral("arabicText"), QStringLiteral("قُلْ هُوَ ٱللَّهُ أَحَدٌ")},
                            {QStringLiteral("words"), QJsonArray{word}},
                            {QStringLiteral("translation"), QStringLiteral("Katakanlah: Dialah Allah.")},
                            {QStringLiteral("translator"), QStringLiteral("Terjemahan")},
                            {QStringLiteral("attribution"), QStringLiteral("Terjemahan · QuranEnc · v1")}};
    const QJsonObject lastRead{{QStringLiteral("page"), 2}, {QStringLiteral("surah"), 2},
                               {QStringLiteral("surahName"), QStringLiteral("Al-Baqarah")},
                               {QStringLiteral("surahNameArabic"), QStringLiteral("البقرة")},
                               {QStringLiteral("ayah"), 5}, {QStringLiteral("juz"), 1}};
    const QJsonObject khatam{{QStringLiteral("readPages"), 12}, {QStringLiteral("totalPages"), 604},
                             {QStringLiteral("completedCount"), 1}};
    const QJsonObject full{{QStringLiteral("version"), 1}, {QStringLiteral("theme"), QStringLiteral("sepia")},
                           {QStringLiteral("lastRead"), lastRead}, {QStringLiteral("khatam"), khatam},
                           {QStringLiteral("dailyAyahs"), QJsonArray{daily}}};
    // After the full snapshot comes one with no theme, lastRead or khatam and an empty ayah list.
    // The last two seeds are bare dates rather than JSON: a day that February does not have, and
    // the day before the Unix epoch.
    return {compact(full), R"({"dailyAyahs":[],"version":1})", "2024-02-31", "1969-12-31"};
}

QByteArray framed(const QByteArray& payload) {
    QByteArray frame(4, '\0');
    qToBigEndian(quint32(payload.size()), frame.data());
    return frame + payload;
}

Seeds instanceMessages() {
    return {framed("tarvilo://ayah/2/255"), framed("--action=continue-reading"), framed("--action=open-ayah"),
            framed({})};
}

// Arguments are separated by NUL bytes, so those seeds need an explicit length: without it
// QByteArray would stop at the first NUL and keep just "--unknown". The length leaves out the
// literal's closing NUL, as in 9 + 1 + 11 + 1 + 18 = 40, and must be recounted whenever the text
// changes.
Seeds commandLines() {
    return {"tarvilo://ayah/2/255", QByteArray("--action=continue-reading"),
            QByteArray("--unknown\0/etc/passwd\0tarvilo://ayah/1/1", 40),
            QByteArray("-platform\0offscreen\0--action=open-ayah", 38)};
}

// The raw strings need the delimiter j because the footnote marker puts )" inside the JSON, which
// would end a plain raw string early. QuranEncDecodingFuzzer hands each body to both decoders, so
// an answer meant for one also exercises the other.
Seeds quranEncAnswers() {
    return {
        R"j({"translations":[{"key":"indonesian_sabiq","language_iso_code":"id","version":"1.1",)j"
        R"j("last_update":1700000000,"title":"T","description":"D"}]})j",
        R"j({"translations":[]})j",
        R"j({"result":[{"sura":"1","aya":"1","translation":"Dengan nama Allah","footnotes":""},)j"
        R"j({"sura":"1","aya":"2","translation":"Segala puji6)","footnotes":"6) Catatan"}]})j",
        R"j({"result":[{"sura":"+7","aya":"-1","translation":"","footnotes":""}]})j",
    };
}

// From text without tags to one rule, several rules with text between them, and a rule nested in
// another followed by entities. The class values are unquoted, and toUtf8 fixes the encoding of
// the bytes.
Seeds tajweedMarkup() {
    return {
        QStringLiteral("بِسْمِ").toUtf8(),
        QStringLiteral("<rule class=ham_wasl>ٱ</rule>للَّهِ").toUtf8(),
        QStringLiteral("ٱل<rule class=laam_shamsiyah>رَّ</rule>حْمَـٰ<rule class=madda_normal>ـٰ</rule>نِ").toUtf8(),
        QStringLiteral("<rule class=ghunnah><rule class=idgham_ghunnah>نّ</rule></rule>&amp;&quot;&lt;&gt;").toUtf8(),
    };
}

// The members are the six that QULJsonRowFuzzer asks each row for, so a new name there needs a
// value here to be found in a seed.
Seeds qulJsonRows() {
    const QJsonObject word{{QStringLiteral("id"), 1},
                           {QStringLiteral("surah"), 1},
                           {QStringLiteral("text"), QStringLiteral("بِسْمِ")},
                           {QStringLiteral("verse_mapping"), QJsonObject{{QStringLiteral("1"), QStringLiteral("1-7")}}},
                           {QStringLiteral("juz_number"), 1},
                           {QStringLiteral("a"), true}};
    // The copy detaches on its first insert, so word keeps its values. Insert replaces a member
    // that exists: the second row differs in its id, a null juz_number and a false flag.
    QJsonObject second = word;
    second.insert(QStringLiteral("id"), 2);
    second.insert(QStringLiteral("juz_number"), QJsonValue::Null);
    second.insert(QStringLiteral("a"), false);
    return {compact(QJsonObject{{QStringLiteral("1:1:1"), word}, {QStringLiteral("1:1:2"), second}}),
            compact(QJsonObject{})};
}

Seeds releaseFeeds() {
    const QJsonObject feed{{QStringLiteral("version"), QStringLiteral("1.4.2")},
                           {QStringLiteral("build"), QStringLiteral("13")},
                           {QStringLiteral("size"), 48000000},
                           {QStringLiteral("url"), QStringLiteral("https://releases.tarvilo.app/downloads/tarvilo.tar.xz")},
                           {QStringLiteral("notes"), QStringLiteral("Perbaikan kecil.")},
                           {QStringLiteral("releasedAt"), QStringLiteral("2026-05-01T08:00:00Z")}};
    return {compact(feed), "1.4.2\n13", "0"};
}

// A file that cannot be opened gives an empty array, the same result as an empty file.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The database `make` writes, then the same with a view named like `table` (recursive, so that reading it
/// never ends) in its place, and with a trigger on it: each must be refused at once.
Seeds databases(const QString& table, const std::function<void(const QString& path)>& make) {
    // The folder is deleted when this function returns, so the seeds hold the files' bytes and not
    // their paths.
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("seed.db"));
    // The file is read right after this call, so `make` has to be done with its connection by the
    // time it returns.
    make(path);
    Seeds seeds{fileBytes(path)};
    // QString::arg fills in every %1, so `table` must name a table that `make` creates. For
    // "pages", the real table becomes stored_pages and the view takes over its name.
    const QString damages[] = {
        QStringLiteral("ALTER TABLE %1 RENAME TO stored_%1; CREATE VIEW %1 AS WITH RECURSIVE r(n) AS (SELECT 1 "
                       "UNION ALL SELECT n + 1 FROM r) SELECT stored_%1.* FROM stored_%1, r"),
        QStringLiteral("CREATE TRIGGER grow_%1 AFTER INSERT ON %1 BEGIN INSERT INTO %1 SELECT * FROM %1; END"),
    };
    for (const QString& damage : damages) {
        const QString copy = dir.filePath(QStringLiteral("damaged.db"));
        // QFile::copy does not overwrite. Without the removal the second round would keep the
        // first round's view, and the trigger would be aimed at that view instead of the table.
        QFile::remove(copy);
        QFile::copy(path, copy);
        SQLiteConnection(copy, false, SQLiteConnection::SchemaObjects::any).execute(damage.arg(table));
        seeds.push_back(fileBytes(copy));
    }
    return seeds;
}

Seeds exportDatabases() {
    // Turns a script into a `make` function that holds its own copy of the text. The connection is
    // a temporary, destroyed at the end of its statement and so before the file is read.
    const auto sql = [](const QString& script) {
        return [script](const QString& path) {
            SQLiteConnection(path, false, SQLiteConnection::SchemaObjects::any).execute(script);
        };
    };
    Seeds seeds = databases(
        QStringLiteral("pages"),
        sql(QStringLiteral("CREATE TABLE pages (page_number INTEGER, line_number INTEGER, line_type TEXT, "
                           "is_centered INTEGER, first_word_id INTEGER, last_word_id INTEGER, surah_number "
                           "INTEGER); CREATE TABLE info (name TEXT, number_of_pages INTEGER, lines_per_page "
                           "INTEGER, font_name TEXT); INSERT INTO pages VALUES (1, 1, 'surah_name', 1, NULL, "
                           "NULL, 1), (1, 2, 'ayah', 0, 1, 2, NULL); INSERT INTO info VALUES ('seed', 1, 15, "
                           "'v1')")));
    const Seeds topics = databases(
        QStringLiteral("topics"),
        sql(QStringLiteral("CREATE TABLE topics (topic_id INTEGER, name TEXT, arabic_name TEXT, parent_id "
                           "INTEGER, thematic_parent_id INTEGER, ontology_parent_id INTEGER, description TEXT, "
                           "wiki_link TEXT, thematic INTEGER, ontology INTEGER, ayahs TEXT, related_topics "
                           "TEXT); INSERT INTO topics VALUES (1, 'seed', NULL, NULL, NULL, NULL, NULL, NULL, "
                           "1, 0, '1:1,1:2', '')")));
    // Each call to databases gives three seeds, so seed-0 to seed-2 come from the pages export and
    // seed-3 to seed-5 from the topics export, each time intact, with the view, then with the
    // trigger.
    seeds.insert(seeds.end(), topics.begin(), topics.end());
    return seeds;
}

Seeds libraryDatabases() {
    // The store lays out its own tables, so this seed follows the library's schema with no SQL
    // repeated here. The name "bookmark" must still match a table of that schema.
    return databases(QStringLiteral("bookmark"), [](const QString& path) {
        SQLiteLibraryStore store(path);
        store.addBookmark(1, 1, std::nullopt, 0);
    });
}

} // namespace

// Returns 2 for a wrong command line, 1 as soon as a folder or file cannot be written, and 0 once
// all seeds are in place. Seeds written before a failure stay on disk.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    // The key becomes the sub-folder's name. The map holds the functions and not their results, so
    // each corpus is built only when the loop below reaches it.
    const std::map<QString, std::function<Seeds()>> corpora = {
        {QStringLiteral("ZipReaderFuzzer"), zipArchives},
        {QStringLiteral("ColorGlyphTablesFuzzer"), colorGlyphTables},
        {QStringLiteral("SurahInfoHTMLFuzzer"), surahInfoHTML},
        {QStringLiteral("SurahInfoJsonFuzzer"), surahInfoJson},
        {QStringLiteral("SimilarAyahJsonFuzzer"), similarAyahJson},
        {QStringLiteral("WidgetLinkFuzzer"), widgetLinks},
        {QStringLiteral("WidgetSnapshotFuzzer"), widgetSnapshots},
        {QStringLiteral("InstanceMessageFuzzer"), instanceMessages},
        {QStringLiteral("CommandLineFuzzer"), commandLines},
        {QStringLiteral("QuranEncDecodingFuzzer"), quranEncAnswers},
        {QStringLiteral("TajweedMarkupFuzzer"), tajweedMarkup},
        {QStringLiteral("QULJsonRowFuzzer"), qulJsonRows},
        {QStringLiteral("AppReleaseFuzzer"), releaseFeeds},
        {QStringLiteral("ExportDatabaseFuzzer"), exportDatabases},
        {QStringLiteral("LibraryDatabaseFuzzer"), libraryDatabases},
    };
    for (const auto& [fuzzer, seeds] : corpora) {
        const QDir folder(root.filePath(fuzzer));
        if (!QDir().mkpath(folder.path())) {
            return 1;
        }
        int index = 0;
        for (const QByteArray& seed : seeds()) {
            // Numbering restarts at 0 for each fuzzer. A second run overwrites seeds of the same
            // number, but files with higher numbers from an earlier, larger set are left alone.
            QFile file(folder.filePath(QStringLiteral("seed-%1").arg(index++)));
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(seed) != seed.size()) {
                return 1;
            }
        }
    }
    return 0;
}
