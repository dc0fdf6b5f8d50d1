/*
 * Supplies tajweed test data in three forms: single words, an export file on disk and an in-memory
 * store. The export builder turns its collected markup into JSON and writes that, or any other
 * bytes, where the importer's file layout expects them. The fake store answers from a plain vector
 * by linear search. Its reads of several words log each call first and then decide whether to
 * throw, so tests can both count calls and make a chosen one fail.
 */
#include "support/TajweedFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace tarvilo::test {

TajweedWord tajweedWord(qint64 id, qint64 surah, qint64 ayah, qint64 position, const QString& text,
                        const std::vector<std::tuple<qint64, qint64, TajweedSourceClass>>& spans) {
    const QString location = QStringLiteral("%1:%2:%3").arg(surah).arg(ayah).arg(position);
    TajweedWord word{id, surah, ayah, position, location, text, {}};
    for (const auto& [start, end, sourceClass] : spans) {
        word.spans.push_back(TajweedSpan{location, start, end, sourceClass});
    }
    return word;
}

// Each location appears twice, as the member's key and inside its value. QJsonObject keeps its
// keys sorted, so the same markup gives the same bytes; without markup the result is {}.
QByteArray TajweedExportBuilder::json() const {
    QJsonObject object;
    for (const auto& [location, markup] : markupByLocation) {
        object.insert(location,
                      QJsonObject{{QStringLiteral("location"), location}, {QStringLiteral("text"), markup}});
    }
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The bytes are not checked, so a test can also write a malformed export. Missing parent folders
// are made first, since QFile does not create them, and a short write throws just as a failed open
// does.
TajweedSourceFiles TajweedExportBuilder::writeBytes(const QString& exportFolder, const QByteArray& bytes) {
    const TajweedSourceFiles files(exportFolder);
    QDir().mkpath(QFileInfo(files.words).absolutePath());
    QFile file(files.words);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write the tajweed export");
    }
    return files;
}

// Words are kept in the order given, not sorted by id. The read logs and the failure settings stay
// as they were.
void FakeTajweedStore::replaceAll(const TajweedDataset& dataset, const TajweedSourceRecord& source,
                                  qint64 revision) {
    words_ = dataset.words;
    source_ = source;
    revision_ = revision;
}

std::optional<TajweedWord> FakeTajweedStore::word(const QString& location) {
    const auto it = std::find_if(words_.begin(), words_.end(),
                                 [&](const TajweedWord& word) { return word.location == location; });
    return it == words_.end() ? std::nullopt : std::optional(*it);
}

std::optional<TajweedWord> FakeTajweedStore::word(qint64 id) {
    const auto it = std::find_if(words_.begin(), words_.end(),
                                 [&](const TajweedWord& word) { return word.wordId == id; });
    return it == words_.end() ? std::nullopt : std::optional(*it);
}

// The call is logged before the check, so a failing read is counted too. An ayah in `failingAyahs`
// fails at every read, not just the first.
std::vector<TajweedWord> FakeTajweedStore::words(qint64 surah, qint64 ayah) {
    ayahReads.emplace_back(surah, ayah);
    if (std::find(failingAyahs.begin(), failingAyahs.end(), std::pair(surah, ayah)) != failingAyahs.end()) {
        throw FakeTajweedStoreFailure();
    }
    std::vector<TajweedWord> found;
    std::copy_if(words_.begin(), words_.end(), std::back_inserter(found),
                 [&](const TajweedWord& word) { return word.surah == surah && word.ayah == ayah; });
    // Stable, so words that share a position keep their stored order.
    std::stable_sort(found.begin(), found.end(),
                     [](const TajweedWord& a, const TajweedWord& b) { return a.position < b.position; });
    return found;
}

std::vector<TajweedWord> FakeTajweedStore::words(std::pair<qint64, qint64> wordIds) {
    rangeReads.push_back(wordIds);
    // The log already holds this call, which makes the number 1-based: with 2, the second read
    // throws and the third works again. The size is at least 1 here, so 0 never matches.
    if (failRangeReadNumber == static_cast<int>(rangeReads.size())) {
        throw FakeTajweedStoreFailure();
    }
    std::vector<TajweedWord> found;
    const auto inRange = [&](const TajweedWord& word) {
        return word.wordId >= wordIds.first && word.wordId <= wordIds.second;
    };
    std::copy_if(words_.begin(), words_.end(), std::back_inserter(found), inRange);
    // Repeated words come after all the regular ones and only when their id is in the range, both
    // ends included. For (5, 7) with word 6 repeated, the ids are 5, 6, 7, 6.
    std::copy_if(repeatedInRange.begin(), repeatedInRange.end(), std::back_inserter(found), inRange);
    return found;
}

qint64 FakeTajweedStore::taggedWordCount() {
    // A word with three spans counts once here but three times in `spanCount()`.
    return std::count_if(words_.begin(), words_.end(),
                         [](const TajweedWord& word) { return !word.spans.empty(); });
}

qint64 FakeTajweedStore::spanCount() {
    qint64 count = 0;
    for (const TajweedWord& word : words_) {
        count += static_cast<qint64>(word.spans.size());
    }
    return count;
}

// A class without spans has no entry instead of a zero, and the counts add up to `spanCount()`.
std::map<QString, qint64> FakeTajweedStore::spanCountsByClass() {
    std::map<QString, qint64> counts;
    for (const TajweedWord& word : words_) {
        for (const TajweedSpan& span : word.spans) {
            ++counts[toRawValue(span.sourceClass)];
        }
    }
    return counts;
}

} // namespace tarvilo::test
