/*
 * Builds the stores' error and recognises file damage by result code.
 */
#include "data/storage/SQLiteStoreError.h"

#include <sqlite3.h>

namespace tarvilo {

// The mask keeps the primary code: 267 becomes 11, SQLITE_CORRUPT. The text uses the member, as
// the parameter was moved from.
SQLiteStoreError::SQLiteStoreError(Kind kind, QString message, int resultCode)
    : kind(kind), message(std::move(message)), resultCode(resultCode & 0xff),
      utf8_((kind == Kind::open ? QByteArrayLiteral("open: ") : QByteArrayLiteral("statement: ")) +
            this->message.toUtf8()) {}

bool SQLiteStoreError::isDamagedFile() const {
    return resultCode == SQLITE_CORRUPT || resultCode == SQLITE_NOTADB;
}

} // namespace tarvilo
