#pragma once

#include "data/mushaf/QULSourceBytes.h"
#include "data/surahinfo/SurahInfoModels.h"
#include "data/surahinfo/SurahInfoSourceFiles.h"
#include "data/surahinfo/SurahInfoStore.h"

#include <QByteArray>
#include <QDateTime>
#include <memory>
#include <variant>
#include <vector>

namespace tarvilo {

/// The outcome of a surah-introduction import.
struct SurahInfoImportResult {
    struct Imported {
        /// The languages written, in import order.
        std::vector<SurahInfoLanguage> languages;
        bool operator==(const Imported& other) const {
            return std::equal(languages.begin(), languages.end(), other.languages.begin(),
                              other.languages.end(),
                              [](SurahInfoLanguage a, SurahInfoLanguage b) { return a == b; });
        }
    };
    struct AlreadyCurrent {
        bool operator==(const AlreadyCurrent&) const = default;
    };
    struct NoSource {
        bool operator==(const NoSource&) const = default;
    };

    static SurahInfoImportResult imported(std::vector<SurahInfoLanguage> languages) {
        return {Imported{std::move(languages)}};
    }
    static SurahInfoImportResult alreadyCurrent() { return {AlreadyCurrent{}}; }
    static SurahInfoImportResult noSource() { return {NoSource{}}; }

    std::variant<Imported, AlreadyCurrent, NoSource> value;

    bool operator==(const SurahInfoImportResult&) const = default;
};

/// Rebuilds the surah introductions of each language whose JSON file changed since its recorded digest (or
/// every present file when forced), one language per transaction: a language written before an error stays
/// written, later files are not looked at.
class SurahInfoImporter {
public:
    explicit SurahInfoImporter(std::shared_ptr<SurahInfoStore> store);

    /// Each file is read once; `check` sees its digest before it is used. Throws VarozaVmportError for file
    /// problems, SQLiteStoreError for store problems, and what `check` throws.
    SurahInfoImportResult importQUL(const SurahInfoSourceFiles& files, bool force, const QDateTime& now,
                                    const QULSourceCheck& check = {});

    /// The checked entries of one file, sorted by surah. `fileName` is used only in error details.
    static std::vector<SurahInfoEntry> parse(const QByteArray& bytes, SurahInfoLanguage language,
                                             const QString& fileName);

private:
    std::shared_ptr<SurahInfoStore> store_;
};

} // namespace tarvilo
