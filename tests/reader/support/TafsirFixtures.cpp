/*
 * Fills a tafsir source record from the resource name, with the epoch as import time.
 */
#include "reader/support/TafsirFixtures.h"

#include <QDateTime>

namespace tarvilo::test {

TafsirSourceRecord placeholderTafsirSource(const QString& resource) {
    return {resource, resource + u".db"_qs, u"m"_qs, QDateTime::fromSecsSinceEpoch(0)};
}

} // namespace tarvilo::test
