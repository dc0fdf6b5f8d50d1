#include "data/storage/SQLiteStoreError.h"

namespace tarvilo {

SQLiteStoreError::SQLiteStoreError(Kind kind, QString message)
    : kind(kind), message(std::move(message)),
      utf8_((kind == Kind::open ? QByteArrayLiteral("open: ") : QByteArrayLiteral("statement: ")) +
            this->message.toUtf8()) {}

} // namespace tarvilo
