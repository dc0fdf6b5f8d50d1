#pragma once

#include "data/surahinfo/SurahInfoLanguage.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace tarvilo {

/// The surah-introduction files of a QUL export folder, one per language, each present only when it is a
/// readable file.
struct SurahInfoSourceFiles {
    /// Paths relative to an export folder.
    static inline const QString indonesianPath = QStringLiteral("surah-info-id/surah-info-id.json");
    static inline const QString englishPath = QStringLiteral("surah-info-en/surah-info-en.json");

    std::optional<QString> indonesian;
    std::optional<QString> english;

    SurahInfoSourceFiles(std::optional<QString> indonesian, std::optional<QString> english)
        : indonesian(std::move(indonesian)), english(std::move(english)) {}
    /// The files found in `directory`; never fails (a missing or unreadable file is absent).
    explicit SurahInfoSourceFiles(const QString& directory);

    /// The present files with their language, Indonesian first.
    std::vector<std::pair<SurahInfoLanguage, QString>> entries() const;

    bool operator==(const SurahInfoSourceFiles&) const = default;
};

} // namespace tarvilo
