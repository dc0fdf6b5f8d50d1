#pragma once

#include "reader/navigation/MushafAyahKey.h"

#include <QString>

namespace tarvilo {

/// One ayah found by text search, ready for its row.
struct SearchAyahHit {
    MushafAyahKey ayah;
    /// The surah's Latin name from the table of contents, else its number.
    QString surahName;
    qint64 page = 0;
    /// The ayah's copy text for an Arabic hit; the verse's translation (footnote markers kept) for a
    /// translation hit.
    QString text;

    bool operator==(const SearchAyahHit&) const = default;
};

} // namespace tarvilo
