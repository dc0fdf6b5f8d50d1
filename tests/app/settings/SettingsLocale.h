#pragma once

#include <QString>

namespace tarvilo::test {

/// The locale the settings tests format sizes, dates and status lines in, whatever the machine's language.
inline const QString settingsLocale = QStringLiteral("en");

} // namespace tarvilo::test
