#pragma once

#include "data/mushaf/MushafModels.h"
#include "data/mushaf/SQLiteMushafStore.h"

#include <QString>
#include <memory>
#include <vector>

namespace tarvilo::test {

/// A small but real edition in the Madinah 1405 layout, cut after ayah 2:7 (Al-Baqarah's verse count is 7
/// here):
/// - surahs 1 and 2; ayahs 1:1-1:7 (ids 1-7) and 2:1-2:7 (ids 8-14); words 1-102 with real Uthmani text and
///   glyph codes, every ayah ending with its end-marker word (so an ayah has words count + 1 words);
/// - page 1: line 1 surah name (surah 1), lines 2-8 ayah (words 1-5, 6-10, 11-17, 18-23, 24-29, 30-33,
/// 34-36);
/// - page 2: line 1 surah name (surah 2), line 2 basmallah, lines 3-8 ayah (words 37-44, 45-51, 52-59, 60-68,
///   69-74, 75-77); pages 1 and 2 have centred lines;
/// - page 3: lines 1-3 ayah, justified (words 78-86, 87-96, 97-102);
/// - juz 1 (1:1-7, 2:1-7); hizb 1 (1:1-7, 2:1-5) and hizb 2 (2:6-7).
/// A plain value: tests change it freely before writing it.
MushafDataset sampleMushafDataset();

/// The seven source records an import of the sample would write ("layout", "glyph_codes", "uthmani",
/// "ayah_metadata", "juz_metadata", "hizb_metadata", "surah_names"), with fixed digests and a fixed time that
/// has a fraction of a second.
std::vector<MushafSourceRecord> sampleMushafSources();

/// The 114 surahs with their real names, revelation order and place, verse counts and basmalah flags.
std::vector<MushafSurah> allMushafSurahs();

/// Shaped for a table of contents: all 114 surahs, the 30 juz and 60 hizb with their real ranges, and one
/// surah-name line per surah at its real page and line of the Madinah 1405 layout (so startPage() answers for
/// every surah). No words, ayahs or ayah lines.
MushafDataset tableOfContentsDataset();

/// The line of `dataset` on `page` numbered `line`, to change it in place; nullptr when there is none.
MushafLine* findLine(MushafDataset& dataset, qint64 page, qint64 line);

/// Writes `dataset` and `sources` into a mushaf database at `path` (created when missing, its content
/// replaced otherwise) through SQLiteMushafStore::replaceAll, and returns that writable store. Throws
/// SQLiteStoreError.
std::shared_ptr<SQLiteMushafStore> createMushafDatabase(const QString& path, const MushafDataset& dataset,
                                                        const std::vector<MushafSourceRecord>& sources = {});

} // namespace tarvilo::test
