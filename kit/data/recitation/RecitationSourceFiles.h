#pragma once

#include "data/recitation/Reciter.h"

#include <QString>
#include <optional>
#include <vector>

namespace tarvilo {

/// One reciter's timing export inside a QUL export folder: "surah.json" and "segments.json" in the reciter's
/// "recitation-<id>" folder, and the first ZIP archive beside them when there is one.
struct RecitationSourceFiles {
    static inline const QString surahFileName = QStringLiteral("surah.json");
    static inline const QString segmentsFileName = QStringLiteral("segments.json");

    Reciter reciter;
    QString surahFile;
    QString segmentsFile;
    /// Only its digest is ever taken.
    std::optional<QString> archiveFile;

    bool operator==(const RecitationSourceFiles&) const = default;

    /// The reciter's export below `directory`: none when neither JSON file is readable (a missing second file
    /// is the import's to report). The archive is the entry of the folder whose extension is exactly "zip"
    /// that sorts first by name.
    static std::optional<RecitationSourceFiles> find(const Reciter& reciter, const QString& directory);
    /// The exports found for the built-in reciters, in reciter order; never fails.
    static std::vector<RecitationSourceFiles> available(const QString& directory);
};

} // namespace tarvilo
