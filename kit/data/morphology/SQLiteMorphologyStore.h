#pragma once

#include "data/morphology/MorphologyStore.h"
#include "data/storage/LockedSQLiteConnection.h"

namespace tarvilo {

/// The morphology database "morphology.sqlite" at the top of a data root. Read-only in everyday use; its
/// content is replaced only by the importer, all at once.
class SQLiteMorphologyStore final : public MorphologyStore {
public:
    static QString fileName() { return QStringLiteral("morphology.sqlite"); }
    /// The tables and the three partial word indexes, created when missing at every writable open.
    static const QString& schemaScript();

    /// Opens read-only, or read-write creating the file and its tables. Throws SQLiteStoreError.
    SQLiteMorphologyStore(const QString& path, bool readOnly);

    void replaceAll(const MorphologyDataset& dataset,
                    const std::vector<MorphologySourceRecord>& sources) override;
    std::vector<MorphologySourceRecord> sources() override;
    std::optional<WordMorphology> morphologyOfWordLocation(const QString& location) override;
    std::optional<WordMorphology> morphologyOfWordId(qint64 wordId) override;
    std::optional<MorphologyRoot> root(qint64 id) override;
    std::vector<MorphologyRoot> allRoots() override;
    std::vector<MorphologyLemma> topLemmas(qint64 rootId, qint64 limit) override;
    std::optional<MorphologyLemma> lemma(qint64 id) override;
    std::optional<MorphologyStem> stem(qint64 id) override;
    std::vector<MorphologyWordRef> wordsWithRoot(qint64 rootId) override;
    std::vector<MorphologyWordRef> wordsWithLemma(qint64 lemmaId) override;
    std::vector<MorphologyWordRef> wordsWithStem(qint64 stemId) override;
    std::vector<MorphologyWordRef> wordsSharingRootWithWordLocation(const QString& location) override;
    std::vector<MorphologyWordRef> wordsSharingLemmaWithWordLocation(const QString& location) override;
    qint64 count(MorphologyKind kind) override;
    qint64 linkedWordCount(MorphologyKind kind) override;

private:
    struct WordRow {
        qint64 wordId;
        QString location;
        std::optional<qint64> rootId;
        std::optional<qint64> lemmaId;
        std::optional<qint64> stemId;
    };

    std::optional<WordMorphology> resolved(const std::optional<WordRow>& row);
    std::vector<MorphologyWordRef> words(MorphologyKind kind, qint64 id);
    qint64 countOf(const QString& sql);

    LockedSQLiteConnection connection_;
};

} // namespace tarvilo
