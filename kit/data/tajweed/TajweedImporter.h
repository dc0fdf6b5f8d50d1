#pragma once

#include "data/mushaf/QULSourceBytes.h"
#include "data/tajweed/TajweedModels.h"
#include "data/tajweed/TajweedSourceFiles.h"
#include "data/tajweed/TajweedStore.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <memory>

namespace tarvilo {

/// Rebuilds the tajweed store from the QUL word-by-word tajweed markup file: one JSON object whose members
/// map "surah:ayah:position" to {"location", "text"}. Every entry is checked against the installed edition's
/// word ids and parsed before the store's whole content is replaced in one transaction, so a refused import
/// leaves the store as it was. The file's MD5 and `revision` make a repeated import of an unchanged file a
/// no-op. Runs synchronously on the caller's thread.
class TajweedImporter {
public:
    /// The import revision written into and compared with the store's user_version.
    static constexpr qint64 revision = 2;

    explicit TajweedImporter(std::shared_ptr<TajweedStore> store);

    const std::shared_ptr<TajweedStore>& store() const { return store_; }

    /// `wordIds` maps each word location of the installed edition to its word id. Returns noSource when the
    /// word file is not readable. The file is read once; `check` sees its digest before it is used.
    /// Throws VarozaVmportError, the store's SQLiteStoreError unchanged, or what `check` throws.
    TajweedImportResult importQUL(const TajweedSourceFiles& files, const QHash<QString, qint64>& wordIds,
                                  bool force, const QDateTime& now, const QULSourceCheck& check = {});

private:
    static std::vector<TajweedWord> read(const QByteArray& bytes, const QString& fileName,
                                         const QHash<QString, qint64>& wordIds);

    std::shared_ptr<TajweedStore> store_;
};

} // namespace tarvilo
