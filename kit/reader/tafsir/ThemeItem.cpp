/*
 * Derives a theme's id and its badge range from its two end keys.
 */
#include "reader/tafsir/ThemeItem.h"

#include "reader/tafsir/StudyContentLookup.h"

namespace tarvilo {

QString ThemeItem::id() const {
    // The surah of `last` does not enter the id; only its ayah number does.
    return QString::number(first.surah) + QLatin1Char(':') + QString::number(first.ayah) + QLatin1Char('-') +
           QString::number(last.ayah);
}

RefBadge::AyahRange ThemeItem::ayahRange() const {
    return RefBadge::AyahRange::between(StudyContentLookup::ayahNumber(first.ayah),
                                        StudyContentLookup::ayahNumber(last.ayah));
}

} // namespace tarvilo
