/*
 * Looks up one fixed key in the Arabic catalogue, with the fallbacks of that lookup.
 */
#include "localization/MushafSurahLabel.h"

namespace tarvilo {

QString MushafSurahLabel::prefix(const QString& cataloguePath) {
    return ArabicHeaderCatalogue::text(QStringLiteral("mushaf.header.surah.prefix"), cataloguePath);
}

} // namespace tarvilo
