/*
 * Turns JSON exports of surah introductions into store rows, one language at a time. importQUL
 * loads the recorded digests, then takes the present files in order: read, compare digests, parse,
 * replace. The static parse touches no store; it decodes the whole file into SurahInfoRow values,
 * then checks them and returns sorted entries. Problems leave as exceptions, so a language reaches
 * the store only after its entire file has passed.
 */
#include "data/surahinfo/SurahInfoImporter.h"

#include "data/mushaf/VarozaVmportError.h"
#include "data/storage/JsonInteger.h"
#include "data/text/DecimalInteger.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <map>

namespace tarvilo {

namespace {

// A decoded but unchecked row. The object key stays as text so that its exact spelling can still
// be compared with the number.
struct SurahInfoRow {
    QString key;
    qint64 surah;
    QString name;
    QString text;
    QString shortText;
};

// Never returns, so callers may use a value right after the test that guards it, without an else
// branch.
[[noreturn]] void malformed(const QString& fileName, const QString& what) {
    throw VarozaVmportError::malformed(fileName + QStringLiteral(": ") + what);
}

QString requiredRowString(const QJsonObject& row, const QString& key, const QString& fileName,
                          const QString& rowKey) {
    const QJsonValue value = row.value(key);
    // An absent key yields an undefined value, which is not a string either, so missing and
    // wrongly typed fields fail alike. An empty string passes here.
    if (!value.isString()) {
        malformed(fileName, QStringLiteral("baris %1: %2 bukan teks").arg(rowKey, key));
    }
    return value.toString();
}

} // namespace

SurahInfoImporter::SurahInfoImporter(std::shared_ptr<SurahInfoStore> store) : store_(std::move(store)) {}

SurahInfoImportResult SurahInfoImporter::importQUL(const SurahInfoSourceFiles& files, bool force,
                                                   const QDateTime& now, const QULSourceCheck& check) {
    const auto entries = files.entries();
    if (entries.empty()) {
        return SurahInfoImportResult::noSource();
    }
    std::map<SurahInfoLanguage::Value, QString> recorded;
    // Loaded once before the loop; a language without a record is absent from the map and
    // therefore imported.
    for (const SurahInfoSourceRecord& record : store_->sources()) {
        recorded[record.language] = record.md5;
    }
    std::vector<SurahInfoLanguage> imported;
    for (const auto& [language, path] : entries) {
        // Read once: the bytes digested (and checked) are the bytes parsed.
        const QULDigestedBytes read = QULSourceBytes::readDigested(path, check);
        const auto stored = recorded.find(language);
        // The digests are compared as exact text, so both must use the same letter case. By this
        // point the file has been read and `check` has been given its turn, even when the language
        // is skipped.
        if (!force && stored != recorded.end() && stored->second == read.md5) {
            continue;
        }
        const QString& fileName = read.source.fileName;
        const std::vector<SurahInfoEntry> parsed = parse(read.source.bytes, language, fileName);
        // Parsing is complete here, so a bad file throws while the language's old rows and record
        // are still in place.
        store_->replace(language, parsed, SurahInfoSourceRecord{language, fileName, read.md5, now});
        imported.push_back(language);
    }
    if (imported.empty()) {
        return SurahInfoImportResult::alreadyCurrent();
    }
    return SurahInfoImportResult::imported(std::move(imported));
}

std::vector<SurahInfoEntry> SurahInfoImporter::parse(const QByteArray& bytes, SurahInfoLanguage language,
                                                     const QString& fileName) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        malformed(fileName, error.errorString());
    }
    // A top-level array is valid JSON and passes the error test above, so the shape needs its own
    // test.
    if (!document.isObject()) {
        malformed(fileName, QStringLiteral("bukan objek JSON"));
    }
    // Every row is decoded before any is checked, so that a file that does not decode always fails as
    // malformed.
    const QJsonObject object = document.object();
    std::vector<SurahInfoRow> rows;
    rows.reserve(static_cast<std::size_t>(object.size()));
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = it.key();
        if (!it.value().isObject()) {
            malformed(fileName, QStringLiteral("baris %1 bukan objek").arg(key));
        }
        const QJsonObject row = it.value().toObject();
        const std::optional<qint64> surah = jsonInteger(row.value(QStringLiteral("surah_number")));
        if (!surah) {
            malformed(fileName, QStringLiteral("baris %1: surah_number bukan bilangan bulat").arg(key));
        }
        const QString name = requiredRowString(row, QStringLiteral("surah_name"), fileName, key);
        const QString text = requiredRowString(row, QStringLiteral("text"), fileName, key);
        const QJsonValue shortText = row.value(QStringLiteral("short_text"));
        // The short text is optional: absent and null both end up as an empty string. A number or
        // object is rejected, because toString() would quietly turn it into an empty string too.
        if (!shortText.isUndefined() && !shortText.isNull() && !shortText.isString()) {
            malformed(fileName, QStringLiteral("baris %1: short_text bukan teks").arg(key));
        }
        rows.push_back(SurahInfoRow{key, *surah, name, text, shortText.toString()});
    }

    std::vector<SurahInfoEntry> entries;
    entries.reserve(rows.size());
    for (const SurahInfoRow& row : rows) {
        // The key must be the number as written by the export ("4", not "04" or "+4"), so that no two keys
        // of one file name the same surah.
        const std::optional<qint64> key = decimalInteger(row.key);
        // The null test must come first, since the later ones dereference the key. Key "4" with
        // surah_number 4 passes; "4" with 5 fails, and so does "115" with 115, as there are 114
        // surahs.
        if (!key || *key < 1 || *key > 114 || *key != row.surah || row.key != QString::number(*key)) {
            throw VarozaVmportError::inconsistent(fileName + QStringLiteral(": kunci ") + row.key +
                                                  QStringLiteral(" tidak cocok dengan surah_number ") +
                                                  QString::number(row.surah));
        }
        // Text made only of white space counts as empty. The trimming serves this test alone; the
        // entry keeps the text as read.
        if (row.text.trimmed().isEmpty()) {
            throw VarozaVmportError::inconsistent(fileName + QStringLiteral(": teks surah ") +
                                                  QString::number(row.surah) + QStringLiteral(" kosong"));
        }
        entries.push_back(SurahInfoEntry{language, row.surah, row.name, row.text, row.shortText});
    }
    // Keys ordered as text put "10" before "2", so the entries are put in numeric order here.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SurahInfoEntry& a, const SurahInfoEntry& b) { return a.surah < b.surah; });
    return entries;
}

} // namespace tarvilo
