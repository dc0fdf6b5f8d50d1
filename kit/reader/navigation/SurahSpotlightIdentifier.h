#pragma once

#include <QString>
#include <optional>

namespace tarvilo {

/// The identifiers of the one searchable item per surah: the prefix and the surah number in decimal.
class SurahSpotlightIdentifier {
public:
    SurahSpotlightIdentifier() = delete;

    /// "com.brenmoor.tarvilo.surah."
    static const QString prefix;

    static QString identifier(qint64 surah);
    /// The surah of an identifier: the exact prefix, then a whole decimal integer (an optional sign and
    /// digits, nothing else, within the 64-bit range) between 1 and 114; else none.
    static std::optional<qint64> surah(const QString& identifier);
};

} // namespace tarvilo
