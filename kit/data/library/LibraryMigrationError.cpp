/*
 * Formats the message at construction, so that what() only hands out stored bytes.
 */
#include "data/library/LibraryMigrationError.h"

namespace tarvilo {

LibraryMigrationError::LibraryMigrationError(Kind kind, qint64 page)
    : kind(kind), page(page), utf8_("halaman lama tanpa ayat: " + QByteArray::number(page)) {}

} // namespace tarvilo
