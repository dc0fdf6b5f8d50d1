/*
 * Quotes at most 64 UTF-16 units of the offending value in the diagnostic text, while `value`
 * keeps the whole string.
 */
#include "data/library/KhatamCountError.h"

namespace tarvilo {

KhatamCountError::KhatamCountError(Kind kind, QString value)
    : kind(kind), value(std::move(value)),
      utf8_((kind == Kind::unreadable ? QByteArrayLiteral("jumlah khatam tersimpan tidak terbaca: ")
                                      : QByteArrayLiteral("jumlah khatam di luar batas: ")) +
            this->value.left(64).toUtf8()) {}

} // namespace tarvilo
