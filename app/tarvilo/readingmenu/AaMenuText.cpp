/*
 * Formats the font scale as a percentage, with digits written by the default locale.
 */
#include "readingmenu/AaMenuText.h"

#include <QLocale>
#include <cmath>

namespace tarvilo {

QString AaMenuText::fontSizePercent(double scale) {
    const long percent = std::lround(scale * 100);
    return qtTrId("aa.fontSize.value").arg(QLocale().toString(static_cast<qlonglong>(percent)));
}

} // namespace tarvilo
