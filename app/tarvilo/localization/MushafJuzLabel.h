#pragma once

#include "localization/ArabicHeaderCatalogue.h"

#include <QString>

namespace tarvilo {

/// The Arabic name of a juz in the page header ("mushaf.header.juz.1" to "mushaf.header.juz.30").
class MushafJuzLabel {
public:
    MushafJuzLabel() = delete;

    /// The Arabic label of juz 1 to 30; the empty text for any other number, with nothing looked up.
    static QString text(qint64 juz, const QString& cataloguePath = ArabicHeaderCatalogue::defaultPath());
};

} // namespace tarvilo
