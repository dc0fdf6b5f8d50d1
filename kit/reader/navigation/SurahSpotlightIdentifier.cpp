/*
 * Turns a surah number into the identifier of its searchable item and back; the range is checked
 * when reading, not when building, so the identifier built for 115 reads back as none.
 */
#include "reader/navigation/SurahSpotlightIdentifier.h"

#include "data/text/DecimalInteger.h"

namespace tarvilo {

namespace {

constexpr qint64 kSurahCount = 114;

} // namespace

const QString SurahSpotlightIdentifier::prefix = QStringLiteral("com.brenmoor.tarvilo.surah.");

QString SurahSpotlightIdentifier::identifier(qint64 surah) {
    return prefix + QString::number(surah);
}

std::optional<qint64> SurahSpotlightIdentifier::surah(const QString& identifier) {
    if (!identifier.startsWith(prefix)) {
        return std::nullopt;
    }
    // The prefix test above keeps this slice inside the text.
    const std::optional<qint64> number = decimalInteger(QStringView(identifier).sliced(prefix.size()));
    if (!number || *number < 1 || *number > kSurahCount) {
        return std::nullopt;
    }
    return number;
}

} // namespace tarvilo
