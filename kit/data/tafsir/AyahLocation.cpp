/*
 * Converts ayah locations to text keys and back.
 */
#include "data/tafsir/AyahLocation.h"

#include "data/text/DecimalInteger.h"

namespace tarvilo {

QString AyahLocation::key() const {
    return QString::number(surah) + QLatin1Char(':') + QString::number(ayah);
}

std::optional<AyahLocation> AyahLocation::fromKey(QStringView key) {
    // Empty parts are kept so that "2::255" splits into three pieces and is refused, instead of
    // passing as "2:255".
    const QList<QStringView> pieces = key.split(u':', Qt::KeepEmptyParts);
    if (pieces.size() != 2) {
        return std::nullopt;
    }
    const std::optional<qint64> surah = decimalInteger(pieces[0]);
    const std::optional<qint64> ayah = decimalInteger(pieces[1]);
    if (!surah || !ayah || *surah <= 0 || *ayah <= 0) {
        return std::nullopt;
    }
    return AyahLocation{*surah, *ayah};
}

} // namespace tarvilo
