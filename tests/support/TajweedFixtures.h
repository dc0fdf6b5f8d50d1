#pragma once

#include "data/tajweed/TajweedSourceFiles.h"
#include "data/tajweed/TajweedStore.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tarvilo::test {

/// A word of surah `surah`, location "surah:ayah:position", with `text` and spans given as
/// (start, end, class) that carry the word's location.
TajweedWord tajweedWord(qint64 id, qint64 surah, qint64 ayah, qint64 position, const QString& text,
                        const std::vector<std::tuple<qint64, qint64, TajweedSourceClass>>& spans = {});

/// The QUL tajweed word file: one member per location, {"location": key, "text": markup}.
struct TajweedExportBuilder {
    std::map<QString, QString> markupByLocation;

    TajweedExportBuilder& word(const QString& location, const QString& markup) {
        markupByLocation[location] = markup;
        return *this;
    }
    QByteArray json() const;
    /// Writes `bytes` (by default `json()`) to the word file's place below `exportFolder`; the files of that
    /// folder (the font path is set, the font not written).
    static TajweedSourceFiles writeBytes(const QString& exportFolder, const QByteArray& bytes);
    TajweedSourceFiles write(const QString& exportFolder) const { return writeBytes(exportFolder, json()); }
};

/// The error FakeTajweedStore throws on the chosen call.
struct FakeTajweedStoreFailure : std::runtime_error {
    FakeTajweedStoreFailure() : std::runtime_error("fake tajweed store failure") {}
};

/// An in-memory tajweed store over `words` (kept in word id order), counting range and ayah reads, that
/// throws FakeTajweedStoreFailure on the n-th read of words by range or by ayah when told to.
class FakeTajweedStore final : public TajweedStore {
public:
    explicit FakeTajweedStore(std::vector<TajweedWord> words = {}) : words_(std::move(words)) {}

    /// Range reads: the (1-based) call that throws; 0 never.
    int failRangeReadNumber = 0;
    /// Ayah reads of these (surah, ayah) throw.
    std::vector<std::pair<qint64, qint64>> failingAyahs;
    /// Words the range reads hand back a second time (a store that repeats an id).
    std::vector<TajweedWord> repeatedInRange;

    std::vector<std::pair<qint64, qint64>> rangeReads;
    std::vector<std::pair<qint64, qint64>> ayahReads;

    void replaceAll(const TajweedDataset& dataset, const TajweedSourceRecord& source,
                    qint64 revision) override;
    std::optional<TajweedSourceRecord> source() override { return source_; }
    qint64 importRevision() override { return revision_; }
    std::optional<TajweedWord> word(const QString& location) override;
    std::optional<TajweedWord> word(qint64 id) override;
    std::vector<TajweedWord> words(qint64 surah, qint64 ayah) override;
    std::vector<TajweedWord> words(std::pair<qint64, qint64> wordIds) override;
    qint64 wordCount() override { return static_cast<qint64>(words_.size()); }
    qint64 taggedWordCount() override;
    qint64 spanCount() override;
    std::map<QString, qint64> spanCountsByClass() override;

private:
    std::vector<TajweedWord> words_;
    std::optional<TajweedSourceRecord> source_;
    qint64 revision_ = 0;
};

} // namespace tarvilo::test
