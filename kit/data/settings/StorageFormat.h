#pragma once

#include <QString>
#include <QtGlobal>

namespace tarvilo {

/// Byte counts as interface text: decimal units (kB, MB, GB), zero written in digits, no exact byte count.
struct StorageFormat {
    /// `bytes` in the locale named `locale` ("id", "en", "ar").
    static QString string(qint64 bytes, const QString& locale);
};

} // namespace tarvilo
