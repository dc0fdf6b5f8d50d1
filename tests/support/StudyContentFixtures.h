#pragma once

#include "data/tafsir/AyahLocation.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "data/tafsir/SQLiteTafsirStore.h"

#include <QString>
#include <memory>
#include <set>

namespace tarvilo::test {

/// A full-size study content database at `path` over `ayahs`: both known tafsirs covering every ayah (the
/// plain one in groups of one, two and three ayahs, the html one ayah by ayah), themes of up to ten ayahs
/// over every surah, and, for `studied`, 20 similar ayahs (the next ayahs of the mushaf, with word runs)
/// and 10 topics that list it among others. For benchmarks and tests over the real edition.
std::shared_ptr<SQLiteTafsirStore> fullTafsirStore(const QString& path, const std::set<AyahLocation>& ayahs,
                                                   const AyahLocation& studied);

/// Writes the study content of a data root over `mushaf` (the edition installed there): the full tafsir
/// store above as "tafsir.sqlite" (every ayah, with similar ayahs and topics for `studied`), and
/// "surah-info.sqlite" with introductions of every block kind in Indonesian and in English for every surah
/// of the edition, imported from generated export files. Returns false (saying why in `why`) when a store
/// cannot be written.
bool writeStudyContent(const QString& dataRoot, SQLiteMushafStore& mushaf, const AyahLocation& studied,
                       QString& why);

} // namespace tarvilo::test
