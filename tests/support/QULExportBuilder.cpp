/*
 * Generates a miniature Quran export from one hard-coded table of ayahs. Word ids, positions and
 * locations are derived from that table, while line ranges, juz and hizb sections and surah rows
 * are written by hand and must be kept in step with it. The shared JSON files do not depend on the
 * layout; the glyph codes and the SQLite page database do. Once an export is written, the edit
 * functions read a file back, change it and store it again.
 */
#include "support/QULExportBuilder.h"

#include "data/storage/SQLiteConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <map>
#include <stdexcept>

namespace tarvilo::test {

namespace {

// One ayah of the source table. Its place in the table decides its ayah id and the ids of its
// words, so inserting an entry or a word shifts every later id.
struct AyahSource {
    qint64 surah;
    qint64 ayah;
    QStringList words; // the last one is the ayah's end marker
};

// The entries hold 5, 5, 3, 4, 5, 4 and 10 words for surah 1, giving ids 1-36, then 2, 8, 9, 13
// and 9 for surah 2, giving ids 37-77. The ranges in lines() rely on these totals. A text may
// contain a space before a pause mark and still count as one word.
const std::vector<AyahSource>& ayahSources() {
    static const std::vector<AyahSource> ayahs = {
        {1, 1, {u"بِسْمِ"_qs, u"ٱللَّهِ"_qs, u"ٱلرَّحْمَـٰنِ"_qs, u"ٱلرَّحِيمِ"_qs, u"١"_qs}},
        {1, 2, {u"ٱلْحَمْدُ"_qs, u"لِلَّهِ"_qs, u"رَبِّ"_qs, u"ٱلْعَـٰلَمِينَ"_qs, u"٢"_qs}},
        {1, 3, {u"ٱلرَّحْمَـٰنِ"_qs, u"ٱلرَّحِيمِ"_qs, u"٣"_qs}},
        {1, 4, {u"مَـٰلِكِ"_qs, u"يَوْمِ"_qs, u"ٱلدِّينِ"_qs, u"٤"_qs}},
        {1, 5, {u"إِيَّاكَ"_qs, u"نَعْبُدُ"_qs, u"وَإِيَّاكَ"_qs, u"نَسْتَعِينُ"_qs, u"٥"_qs}},
        {1, 6, {u"ٱهْدِنَا"_qs, u"ٱلصِّرَٰطَ"_qs, u"ٱلْمُسْتَقِيمَ"_qs, u"٦"_qs}},
        {1,
         7,
         {u"صِرَٰطَ"_qs, u"ٱلَّذِينَ"_qs, u"أَنْعَمْتَ"_qs, u"عَلَيْهِمْ"_qs, u"غَيْرِ"_qs, u"ٱلْمَغْضُوبِ"_qs, u"عَلَيْهِمْ"_qs, u"وَلَا"_qs,
          u"ٱلضَّآلِّينَ"_qs, u"٧"_qs}},
        {2, 1, {u"الٓمٓ"_qs, u"١"_qs}},
        {2,
         2,
         {u"ذَٰلِكَ"_qs, u"ٱلْكِتَـٰبُ"_qs, u"لَا"_qs, u"رَيْبَ ۛ"_qs, u"فِيهِ ۛ"_qs, u"هُدًى"_qs, u"لِّلْمُتَّقِينَ"_qs, u"٢"_qs}},
        {2,
         3,
         {u"ٱلَّذِينَ"_qs, u"يُؤْمِنُونَ"_qs, u"بِٱلْغَيْبِ"_qs, u"وَيُقِيمُونَ"_qs, u"ٱلصَّلَوٰةَ"_qs, u"وَمِمَّا"_qs, u"رَزَقْنَـٰهُمْ"_qs,
          u"يُنفِقُونَ"_qs, u"٣"_qs}},
        {2,
         4,
         {u"وَٱلَّذِينَ"_qs, u"يُؤْمِنُونَ"_qs, u"بِمَآ"_qs, u"أُنزِلَ"_qs, u"إِلَيْكَ"_qs, u"وَمَآ"_qs, u"أُنزِلَ"_qs, u"مِن"_qs,
          u"قَبْلِكَ"_qs, u"وَبِٱلْـَٔاخِرَةِ"_qs, u"هُمْ"_qs, u"يُوقِنُونَ"_qs, u"٤"_qs}},
        {2,
         5,
         {u"أُو۟لَـٰٓئِكَ"_qs, u"عَلَىٰ"_qs, u"هُدًى"_qs, u"مِّن"_qs, u"رَّبِّهِمْ ۖ"_qs, u"وَأُو۟لَـٰٓئِكَ"_qs, u"هُمُ"_qs, u"ٱلْمُفْلِحُونَ"_qs,
          u"٥"_qs}},
    };
    return ayahs;
}

QString number(qint64 value) {
    return QString::number(value);
}

// Creates the parent folders first, because opening a file for writing does not create them. A
// failed write surfaces as the exception from writeBytes.
void writeJson(const QString& path, const QJsonObject& object) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QULExportBuilder::writeBytes(path, QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Builds the row structure shared by the Uthmani and glyph-code files; only the text differs,
// supplied by the callback. Rows are keyed by location, so word 37 is stored under "2:1:1".
// QJsonObject orders its keys as strings, placing "1:7:10" before "1:7:2", so the id member and
// not the file order gives the word sequence.
QJsonObject wordRows(const std::function<QString(const QULExportBuilder::Word&)>& text) {
    QJsonObject rows;
    for (const QULExportBuilder::Word& word : QULExportBuilder::words()) {
        rows.insert(word.location(), QJsonObject{
                                         {QStringLiteral("id"), word.id},
                                         {QStringLiteral("surah"), number(word.surah)},
                                         {QStringLiteral("ayah"), number(word.ayah)},
                                         {QStringLiteral("word"), number(word.position)},
                                         {QStringLiteral("location"), word.location()},
                                         {QStringLiteral("text"), text(word)},
                                     });
    }
    return rows;
}

// Builds a juz or hizb row, which differ only in the name of their number member. The mapping goes
// from surah number to an ayah range such as "1-7". Nothing is computed here, so the count, the
// two verse keys and the mapping must agree as passed in.
QJsonObject section(const char* numberMember, qint64 sectionNumber, qint64 versesCount, const QString& first,
                    const QString& last, const QJsonObject& mapping) {
    return {
        {QLatin1String(numberMember), sectionNumber}, {QStringLiteral("verses_count"), versesCount},
        {QStringLiteral("first_verse_key"), first},   {QStringLiteral("last_verse_key"), last},
        {QStringLiteral("verse_mapping"), mapping},
    };
}

QJsonObject surahRow(qint64 id, const QString& name, const QString& simple, const QString& arabic,
                     qint64 revelationOrder, const QString& place, qint64 verses, bool bismillah) {
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), name},
        {QStringLiteral("name_simple"), simple},
        {QStringLiteral("name_arabic"), arabic},
        {QStringLiteral("revelation_order"), revelationOrder},
        {QStringLiteral("revelation_place"), place},
        {QStringLiteral("verses_count"), verses},
        {QStringLiteral("bismillah_pre"), bismillah},
    };
}

} // namespace

QString QULExportBuilder::Word::location() const {
    return number(surah) + QLatin1Char(':') + number(ayah) + QLatin1Char(':') + number(position);
}

const std::vector<QULExportBuilder::Word>& QULExportBuilder::words() {
    // Built once on first use and then shared, so the returned reference stays valid. The id runs
    // on across ayahs while the position restarts at 1: the first word of 2:1 has id 37 and
    // position 1.
    static const std::vector<Word> all = [] {
        std::vector<Word> result;
        qint64 id = 0;
        for (const AyahSource& ayah : ayahSources()) {
            qint64 position = 0;
            for (const QString& text : ayah.words) {
                result.push_back({++id, ayah.surah, ayah.ayah, ++position, text});
            }
        }
        return result;
    }();
    return all;
}

// The result includes the end marker as its last element. An ayah outside the sample, such as 2:6,
// gives an empty list.
QStringList QULExportBuilder::ayahWords(qint64 surah, qint64 ayah) {
    for (const AyahSource& source : ayahSources()) {
        if (source.surah == surah && source.ayah == ayah) {
            return source.words;
        }
    }
    return {};
}

// Word ranges must follow each other without gaps or overlaps and cover 1-77, since glyphCode()
// finds a word's page through them. The last three values are first word, last word and surah,
// with 0 for absent: a surah-name line has only the surah, an ayah line only the words, a
// basmallah line neither.
std::vector<QULExportBuilder::Line> QULExportBuilder::lines(Layout layout) {
    const QString ayah = QStringLiteral("ayah");
    const QString basmallah = QStringLiteral("basmallah");
    const QString surahName = QStringLiteral("surah_name");
    if (layout == Layout::twoPages) {
        return {
            {1, 1, surahName, true, 0, 0, 1}, {1, 2, ayah, true, 1, 5, 0},   {1, 3, ayah, true, 6, 10, 0},
            {1, 4, ayah, true, 11, 17, 0},    {1, 5, ayah, true, 18, 23, 0}, {1, 6, ayah, true, 24, 29, 0},
            {1, 7, ayah, true, 30, 33, 0},    {1, 8, ayah, true, 34, 36, 0}, {2, 1, surahName, true, 0, 0, 2},
            {2, 2, basmallah, true, 0, 0, 0}, {2, 3, ayah, true, 37, 44, 0}, {2, 4, ayah, true, 45, 51, 0},
            {2, 5, ayah, true, 52, 59, 0},    {2, 6, ayah, true, 60, 68, 0}, {2, 7, ayah, true, 69, 74, 0},
            {2, 8, ayah, true, 75, 77, 0},
        };
    }
    // The same words broken differently: page 1 again holds 1-36, but page 2 ends at word 64 and
    // page 3 holds 65-77.
    return {
        {1, 1, surahName, true, 0, 0, 1}, {1, 2, ayah, false, 1, 9, 0},   {1, 3, ayah, false, 10, 18, 0},
        {1, 4, ayah, false, 19, 27, 0},   {1, 5, ayah, false, 28, 36, 0}, {2, 1, surahName, true, 0, 0, 2},
        {2, 2, basmallah, true, 0, 0, 0}, {2, 3, ayah, false, 37, 50, 0}, {2, 4, ayah, false, 51, 64, 0},
        {3, 1, ayah, false, 65, 71, 0},   {3, 2, ayah, false, 72, 77, 0},
    };
}

// Gives the layout's base code point plus the word's offset from the first word of its page. In
// the two-page layout word 40 is on page 2, which starts at word 37, so it gets 0xFB51 + 3 =
// 0xFB54. In the three-page layout word 72 is on page 3, which starts at 65, so it gets 0xE000 + 7
// = 0xE007. Codes therefore repeat from page to page and identify a word only together with its
// page.
QString QULExportBuilder::glyphCode(Layout layout, qint64 wordId) {
    // Each page numbers its words from its first word on.
    std::map<qint64, qint64> pageFirstWord;
    qint64 page = 0;
    for (const Line& line : lines(layout)) {
        // Lines without words must not take part: their 0 would become the page's minimum, and
        // word 37 would be numbered 37 instead of 0.
        if (line.firstWordId == 0) {
            continue;
        }
        const auto [it, inserted] = pageFirstWord.emplace(line.page, line.firstWordId);
        if (!inserted) {
            it->second = std::min(it->second, line.firstWordId);
        }
        if (wordId >= line.firstWordId && wordId <= line.lastWordId) {
            page = line.page;
        }
    }
    const qint64 base = layout == Layout::twoPages ? 0xFB51 : 0xE000;
    return QString(QChar(static_cast<char16_t>(base + wordId - pageFirstWord[page])));
}

// Every edition other than Madinah 1405 falls back to the three-page layout.
QULExportBuilder::Layout QULExportBuilder::layoutOf(MushafLayoutEdition edition) {
    return edition == MushafLayoutEdition::madinah1405 ? Layout::twoPages : Layout::threePages;
}

QString QULExportBuilder::layoutName(Layout layout) {
    return layout == Layout::twoPages ? QStringLiteral("Quran Complex V1 ( 1405 print )")
                                      : QStringLiteral("KFGQPC Nastaleeq 15 lines");
}

// The two halves write different files, so writeEdition() can be called again for another edition
// without touching the shared ones.
void QULExportBuilder::write(const QULSourceFiles& files, Layout layout) {
    writeShared(files);
    writeEdition(files, layout);
}

void QULExportBuilder::writeShared(const QULSourceFiles& files) {
    writeJson(files.uthmani(), wordRows([](const Word& word) { return word.text; }));

    QJsonObject ayahs;
    // Ayah ids are counted in table order, so 1:7 is 7 and 2:1 is 8. The id also serves as the
    // row's key, in string form.
    qint64 ayahId = 0;
    for (const AyahSource& ayah : ayahSources()) {
        ++ayahId;
        const QString verseKey = number(ayah.surah) + QLatin1Char(':') + number(ayah.ayah);
        ayahs.insert(number(ayahId), QJsonObject{
                                         {QStringLiteral("id"), ayahId},
                                         {QStringLiteral("surah_number"), ayah.surah},
                                         {QStringLiteral("ayah_number"), ayah.ayah},
                                         {QStringLiteral("verse_key"), verseKey},
                                         {QStringLiteral("words_count"), ayah.words.size() - 1},
                                         {QStringLiteral("text"), ayah.words.join(QLatin1Char(' '))},
                                     });
    }
    writeJson(files.ayahMetadata(), ayahs);

    // The single juz spans all 12 ayahs, seven of surah 1 and five of surah 2. The hizb split them
    // into 7 + 3 = 10 and 2, so a change to the ayah table needs both sections adjusted.
    writeJson(
        files.juzMetadata(),
        {{QStringLiteral("1"), section("juz_number", 1, 12, QStringLiteral("1:1"), QStringLiteral("2:5"),
                                       {{QStringLiteral("1"), QStringLiteral("1-7")},
                                        {QStringLiteral("2"), QStringLiteral("1-5")}})}});
    writeJson(
        files.hizbMetadata(),
        {{QStringLiteral("1"), section("hizb_number", 1, 10, QStringLiteral("1:1"), QStringLiteral("2:3"),
                                       {{QStringLiteral("1"), QStringLiteral("1-7")},
                                        {QStringLiteral("2"), QStringLiteral("1-3")}})},
         {QStringLiteral("2"), section("hizb_number", 2, 2, QStringLiteral("2:4"), QStringLiteral("2:5"),
                                       {{QStringLiteral("2"), QStringLiteral("4-5")}})}});

    // Surah 2 is given 5 verses to match the shortened ayah table, not its real length.
    writeJson(files.surahNames(),
              {
                  {QStringLiteral("1"),
                   surahRow(1, u"Al-Fātiĥah"_qs, u"Al-Fatihah"_qs, u"الفاتحة"_qs, 5, u"makkah"_qs, 7, false)},
                  {QStringLiteral("2"),
                   surahRow(2, u"Al-Baqarah"_qs, u"Al-Baqarah"_qs, u"البقرة"_qs, 87, u"madinah"_qs, 5, true)},
              });
}

void QULExportBuilder::writeEdition(const QULSourceFiles& files, Layout layout) {
    writeJson(files.glyphCodes(),
              wordRows([layout](const Word& word) { return glyphCode(layout, word.id); }));

    QDir().mkpath(QFileInfo(files.layoutDatabase()).absolutePath());
    // An earlier database has to go first, because CREATE TABLE fails when the table already
    // exists.
    QFile::remove(files.layoutDatabase());
    SQLiteConnection database(files.layoutDatabase(), false, SQLiteConnection::SchemaObjects::any);
    database.execute(QStringLiteral(
        "CREATE TABLE pages (page_number INTEGER, line_number INTEGER, line_type TEXT, is_centered INTEGER, "
        "first_word_id INTEGER, last_word_id INTEGER, surah_number INTEGER);"
        "CREATE TABLE info (name TEXT, number_of_pages INTEGER, lines_per_page INTEGER, font_name TEXT);"));
    // Real exports store missing ids as empty text in one layout; the other layout uses NULL.
    const SQLiteValue missing =
        layout == Layout::twoPages ? SQLiteValue(QString(QLatin1String(""))) : SQLiteValue(nullptr);
    // Translates the 0 used in Line for an absent id or surah into the layout's own way of storing
    // a missing value.
    const auto id = [&](qint64 value) { return value == 0 ? missing : SQLiteValue(value); };
    qint64 pages = 0;
    // All rows go in as one transaction. The info row comes last because its page count is the
    // highest page number met in the loop: 2 or 3.
    database.transaction([&] {
        for (const Line& line : lines(layout)) {
            database.run(QStringLiteral("INSERT INTO pages VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         {line.page, line.line, line.type, line.centered ? 1 : 0, id(line.firstWordId),
                          id(line.lastWordId), id(line.surah)});
            pages = std::max(pages, line.page);
        }
        database.run(QStringLiteral("INSERT INTO info VALUES (?, ?, 15, ?)"),
                     {layoutName(layout), pages, layout == Layout::twoPages ? u"v1"_qs : u"nastaleeq"_qs});
    });
}

// An unreadable file throws, but content that does not parse as a JSON object reaches the callback
// as an empty object. The whole file is then replaced by whatever the callback leaves, in compact
// form.
void QULExportBuilder::editJson(const QString& path, const std::function<void(QJsonObject&)>& edit) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + path.toStdString());
    }
    QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    // The read handle is closed before writeJson opens the same path and truncates it.
    file.close();
    edit(object);
    writeJson(path, object);
}

// The row is a copy, so it has to be inserted again after the edit. For a key that does not exist
// the callback starts from an empty object, and the result is added as a new row.
void QULExportBuilder::editRow(const QString& path, const QString& key,
                               const std::function<void(QJsonObject&)>& edit) {
    editJson(path, [&](QJsonObject& rows) {
        QJsonObject row = rows.value(key).toObject();
        edit(row);
        rows.insert(key, row);
    });
}

void QULExportBuilder::executeSql(const QString& databasePath, const QString& sql) {
    SQLiteConnection database(databasePath, false, SQLiteConnection::SchemaObjects::any);
    database.execute(sql);
}

void QULExportBuilder::writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // Truncating drops the old content, so a shorter replacement leaves no remains behind. A
    // partial write counts as failure just like a failed open.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

} // namespace tarvilo::test
