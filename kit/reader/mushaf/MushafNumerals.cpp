/*
 * Writes the number in decimal, then moves each ASCII digit by its distance from '0', so '7'
 * becomes U+0667.
 */
#include "reader/mushaf/MushafNumerals.h"

namespace tarvilo {

QString MushafNumerals::arabicIndic(qint64 number) {
    QString text = QString::number(number);
    for (QChar& character : text) {
        if (character >= u'0' && character <= u'9') {
            character = QChar(0x0660 + (character.unicode() - u'0'));
        }
    }
    return text;
}

} // namespace tarvilo
