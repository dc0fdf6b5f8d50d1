/*
 * Builds a catalogue key from a juz number, after a range check that keeps keys such as
 * "mushaf.header.juz.31" from being looked up.
 */
#include "localization/MushafJuzLabel.h"

namespace tarvilo {

QString MushafJuzLabel::text(qint64 juz, const QString& cataloguePath) {
    if (juz < 1 || juz > 30) {
        return QString();
    }
    return ArabicHeaderCatalogue::text(QStringLiteral("mushaf.header.juz.%1").arg(juz), cataloguePath);
}

} // namespace tarvilo
