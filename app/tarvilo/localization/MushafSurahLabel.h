#pragma once

#include "localization/ArabicHeaderCatalogue.h"

#include <QString>

namespace tarvilo {

/// The Arabic word in front of a surah name in the page header ("mushaf.header.surah.prefix").
class MushafSurahLabel {
public:
    MushafSurahLabel() = delete;

    static QString prefix(const QString& cataloguePath = ArabicHeaderCatalogue::defaultPath());
};

} // namespace tarvilo
