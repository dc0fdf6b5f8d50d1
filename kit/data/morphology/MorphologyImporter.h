#pragma once

#include "data/morphology/MorphologyModels.h"
#include "data/morphology/MorphologySourceFiles.h"
#include "data/morphology/MorphologyStore.h"
#include "data/mushaf/QULSourceBytes.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

namespace tarvilo {

/// Rebuilds the morphology store from the three databases of a QUL morphology export. The files are
/// fingerprinted with MD5 first; an export whose three digests the store already records is not read again
/// unless forced. Every id and every linked word location is checked, each location is resolved to the
/// installed edition's word id, and only then is the store's whole content replaced in one transaction, so
/// a refused import leaves the store as it was. Runs synchronously on the caller's thread.
class MorphologyImporter {
public:
    explicit MorphologyImporter(std::shared_ptr<MorphologyStore> store);

    const std::shared_ptr<MorphologyStore>& store() const { return store_; }

    /// `wordIds` maps each word location ("surah:ayah:position") of the installed edition to its word id.
    /// Returns noSource when no file is readable. Throws VarozaVmportError naming the offending file, or the
    /// store's SQLiteStoreError unchanged.
    /// Each database is read once; `check` sees its digest before it is used.
    MorphologyImportResult importQUL(const MorphologySourceFiles& files,
                                     const QHash<QString, qint64>& wordIds, bool force, const QDateTime& now,
                                     const QULSourceCheck& check = {});

    /// The word at `location` with the given id, when the location is exactly three decimal integers joined
    /// by ":" (each with an optional sign); the numbers are not range-checked.
    static std::optional<MorphologyWordRef> reference(const QString& location, qint64 wordId);

private:
    struct Entity {
        qint64 id;
        QString text;
        QString textClean;
        std::optional<qint64> wordsCount;
        std::optional<qint64> uniqueWordsCount;
    };
    struct Roots {
        std::vector<MorphologyRoot> roots;
        std::unordered_set<qint64> ids;
    };

    static MorphologyDataset read(const QULSourceBytes& root, const QULSourceBytes& lemma,
                                  const QULSourceBytes& stem, const QHash<QString, qint64>& wordIds);
    static Roots readRoots(const QULSourceBytes& source);
    static std::vector<Entity> readEntities(const QULSourceBytes& source, const QString& table);
    static QHash<QString, qint64> readLinks(const QULSourceBytes& source, const QString& table,
                                            const QString& column, const std::unordered_set<qint64>& ids);

    std::shared_ptr<MorphologyStore> store_;
};

} // namespace tarvilo
