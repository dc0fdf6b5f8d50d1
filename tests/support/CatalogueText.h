#pragma once

#include <QString>

namespace tarvilo::test {

/// A key's text in one language ("id", "en", "ar"), read from that language's catalogue files in the source
/// tree; empty when no file defines it.
QString catalogueText(const QString& language, const QString& key);

} // namespace tarvilo::test
