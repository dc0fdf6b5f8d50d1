/*
 * Formats through Qt's locale rules with one decimal: 1500 in "en" gives "1.5 kB".
 */
#include "data/settings/StorageFormat.h"

#include <QLocale>

namespace tarvilo {

QString StorageFormat::string(qint64 bytes, const QString& locale) {
    return QLocale(locale).formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

} // namespace tarvilo
