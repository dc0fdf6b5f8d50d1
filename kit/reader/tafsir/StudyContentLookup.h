#pragma once

#include "data/mushaf/MushafStore.h"

#include <QString>
#include <QtGlobal>

namespace tarvilo {

/// Small reads shared by the study panel's content builders; none of them throws.
class StudyContentLookup {
public:
    StudyContentLookup() = delete;

    /// The surah's simple name, or its number in decimal when the store fails or has no such surah.
    static QString surahName(MushafStore& store, qint64 surah);
    /// An ayah number as the views count them, held within the range of `int` (stored numbers come from
    /// outside data).
    static int ayahNumber(qint64 ayah);
};

} // namespace tarvilo
