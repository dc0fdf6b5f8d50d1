/*
 * Joins title, source name and version into one line; empty parts keep their separators.
 */
#include "data/translation/InstalledTranslation.h"

namespace tarvilo {

QString InstalledTranslation::attribution() const {
    const QString separator = QStringLiteral(" \u00B7 ");
    return title + separator + quranEncSourceName + separator + QLatin1Char('v') + version;
}

} // namespace tarvilo
