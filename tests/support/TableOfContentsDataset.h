#pragma once

#include "data/mushaf/MushafModels.h"

namespace tarvilo::test {

/// tableOfContentsDataset() with page lookups for the ends of surahs and juz: one word, alone on an ayah
/// line, for the last ayah of every surah (on the surah's real end page) and for the first and last ayah of
/// every juz (on its real start and end page of the 604-page Madinah 1405 layout). So the last ayah of
/// Ali 'Imran and the header of An-Nisa share page 76, and page 604 holds the three last surahs.
MushafDataset pagedTableOfContentsDataset();

} // namespace tarvilo::test
