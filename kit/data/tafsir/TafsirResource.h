#pragma once

#include "data/tafsir/TafsirInfo.h"

#include <QString>
#include <vector>

namespace tarvilo {

/// The fixed source files of the tafsir database inside a QUL export folder, and the resource keys under
/// which their digests are remembered.
struct TafsirResource {
    struct KnownTafsir {
        TafsirInfo info;
        /// The tafsir's QUL database, relative to an export folder.
        QString relativePath;
        bool operator==(const KnownTafsir&) const = default;
    };

    static const TafsirInfo& mokhtasar();
    static const TafsirInfo& tevrani();
    /// mokhtasar, then tevrani, with their paths.
    static const std::vector<KnownTafsir>& knownTafsirs();

    static inline const QString similarAyahId = QStringLiteral("similar-ayah");
    static inline const QString similarAyahPath = QStringLiteral("similar-ayah/matching-ayah.json");
    static inline const QString topicsId = QStringLiteral("ayah-topics");
    static inline const QString topicsPath = QStringLiteral("ayah-topics/topics.db");
    static inline const QString themesId = QStringLiteral("ayah-themes");
    /// The folder is "ayah-theme" (singular) while the key is "ayah-themes".
    static inline const QString themesPath = QStringLiteral("ayah-theme/ayah-themes.db");
};

} // namespace tarvilo
