/*
 * Turns one JSON file of marked-up words into the store's new content, or refuses the file whole.
 * importQUL reads and digests the file, may stop early when the store already holds it, and
 * otherwise has read build the complete dataset before it calls replaceAll. Inside read, decode
 * checks the JSON shape, then each entry gets its numbers from its key, its id from the caller's
 * map, and its text and spans from TajweedMarkup::parse.
 */
#include "data/tajweed/TajweedImporter.h"

#include "data/mushaf/VarozaVmportError.h"
#include "data/storage/FileDigest.h"
#include "data/tajweed/TajweedMarkup.h"
#include "data/text/DecimalInteger.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace tarvilo {

namespace {

struct Entry {
    QString key;
    QString location;
    QString text;
};

/// The entries of the file, keys in ascending text order; any other shape is malformed.
std::vector<Entry> decode(const QByteArray& bytes, const QString& fileName) {
    const auto malformed = [&fileName](const QString& message) {
        return VarozaVmportError::malformed(fileName + QStringLiteral(": ") + message);
    };
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        throw malformed(parseError.errorString() + QStringLiteral(" di byte ") +
                        QString::number(parseError.offset));
    }
    if (!document.isObject()) {
        throw malformed(QStringLiteral("isi bukan objek JSON"));
    }
    const QJsonObject object = document.object();
    std::vector<Entry> entries;
    entries.reserve(static_cast<std::size_t>(object.size()));
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (!it.value().isObject()) {
            throw malformed(QStringLiteral("nilai kunci ") + it.key() + QStringLiteral(" bukan objek"));
        }
        const QJsonObject value = it.value().toObject();
        Entry entry{it.key(), {}, {}};
        // Both members are mandatory strings; the pointers let one check fill either field. A
        // missing member reads as undefined and so gets a different message from one of another
        // type, such as a number.
        for (const auto& [member, target] : {std::pair{QStringLiteral("location"), &entry.location},
                                             std::pair{QStringLiteral("text"), &entry.text}}) {
            const QJsonValue field = value.value(member);
            if (!field.isString()) {
                throw malformed(
                    QStringLiteral("kunci ") + it.key() + QStringLiteral(": anggota \"") + member +
                    (field.isUndefined() ? QStringLiteral("\" tidak ada") : QStringLiteral("\" bukan teks")));
            }
            *target = field.toString();
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

struct WordNumbers {
    qint64 surah;
    qint64 ayah;
    qint64 position;
};

std::optional<WordNumbers> wordNumbers(const QString& key) {
    // Empty parts are kept so that they count: "1:2:3:" splits into four parts and is refused,
    // where skipping empty ones would leave three.
    const QList<QStringView> parts = QStringView(key).split(u':', Qt::KeepEmptyParts);
    if (parts.size() != 3) {
        return std::nullopt;
    }
    const std::optional<qint64> surah = decimalInteger(parts[0]);
    const std::optional<qint64> ayah = decimalInteger(parts[1]);
    const std::optional<qint64> position = decimalInteger(parts[2]);
    if (!surah || !ayah || !position) {
        return std::nullopt;
    }
    return WordNumbers{*surah, *ayah, *position};
}

} // namespace

TajweedImporter::TajweedImporter(std::shared_ptr<TajweedStore> store) : store_(std::move(store)) {}

TajweedImportResult TajweedImporter::importQUL(const TajweedSourceFiles& files,
                                               const QHash<QString, qint64>& wordIds, bool force,
                                               const QDateTime& now, const QULSourceCheck& check) {
    if (!files.hasWords()) {
        return TajweedImportResult::noSource();
    }
    // Read once: the bytes digested (and checked) are the bytes parsed.
    const QULDigestedBytes words = QULSourceBytes::readDigested(files.words, check);
    const QString& fileName = words.source.fileName;
    const QByteArray& bytes = words.source.bytes;
    const QString& md5 = words.md5;

    // Both conditions are needed: the digest notices a changed file, the revision a store filled
    // from the same file under another import revision. With force set, neither is looked up.
    if (!force) {
        const std::optional<TajweedSourceRecord> recorded = store_->source();
        if (recorded && recorded->md5 == md5 && store_->importRevision() == revision) {
            return TajweedImportResult::alreadyCurrent();
        }
    }

    TajweedDataset dataset{read(bytes, fileName, wordIds)};
    store_->replaceAll(dataset, TajweedSourceRecord{fileName, md5, now}, revision);
    return TajweedImportResult::imported(TajweedImportSummary::of(dataset));
}

std::vector<TajweedWord> TajweedImporter::read(const QByteArray& bytes, const QString& fileName,
                                               const QHash<QString, qint64>& wordIds) {
    std::vector<Entry> entries = decode(bytes, fileName);
    std::vector<TajweedWord> words;
    words.reserve(entries.size());
    std::vector<QString> missing;
    for (Entry& entry : entries) {
        // The location repeats the key, and since the key alone is used from here on, a difference
        // is refused rather than settled in favour of either.
        if (entry.location != entry.key) {
            throw VarozaVmportError::inconsistent(fileName + QStringLiteral(": kunci ") + entry.key +
                                                  QStringLiteral(" berbeda dari location ") + entry.location);
        }
        const std::optional<WordNumbers> word = wordNumbers(entry.key);
        const auto wordId = wordIds.constFind(entry.key);
        // Unknown words are collected instead of thrown at once, so the final error can give their
        // full number. Their markup is not parsed, and a mismatch, markup error or unknown class
        // in another entry is thrown first.
        if (!word || wordId == wordIds.constEnd()) {
            missing.push_back(entry.key);
            continue;
        }
        TajweedMarkup markup = TajweedMarkup::parse(entry.text, entry.key);
        std::vector<TajweedSpan> spans;
        spans.reserve(markup.spans.size());
        for (const TajweedMarkup::Span& span : markup.spans) {
            const std::optional<TajweedSourceClass> sourceClass =
                tajweedSourceClassFromRawValue(span.className);
            if (!sourceClass) {
                throw VarozaVmportError::inconsistent(
                    fileName + QStringLiteral(": kelas tajwid tidak dikenal '") + span.className +
                    QStringLiteral("' (kata ") + entry.key + QLatin1Char(')'));
            }
            // Offsets carry over unchanged because they count scalars of the same markup.text that
            // is stored with the word below.
            spans.push_back(TajweedSpan{entry.key, span.start, span.end, *sourceClass});
        }
        words.push_back(TajweedWord{*wordId, word->surah, word->ayah, word->position, entry.key,
                                    std::move(markup.text), std::move(spans)});
    }
    if (!missing.empty()) {
        std::sort(missing.begin(), missing.end());
        // With 12 missing locations the message gives 12 and lists the first five; with three it
        // lists all three, as the minimum keeps the end iterator within the vector.
        const QStringList examples(missing.begin(),
                                   missing.begin() + std::min<std::size_t>(missing.size(), 5));
        throw VarozaVmportError::inconsistent(
            QString::number(missing.size()) +
            QStringLiteral(" lokasi kata tajwid tidak ada di data kata (contoh: ") +
            examples.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }
    // Keys arrive in text order, where "1:10:1" comes before "1:2:1", while a dataset must be in
    // ascending word id. Equal ids, possible if the map gives two locations one id, keep their key
    // order.
    std::stable_sort(words.begin(), words.end(),
                     [](const TajweedWord& a, const TajweedWord& b) { return a.wordId < b.wordId; });
    return words;
}

} // namespace tarvilo
