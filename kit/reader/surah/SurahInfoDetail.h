#pragma once

#include "data/mushaf/MushafModels.h"
#include "data/mushaf/MushafStore.h"
#include "data/surahinfo/SurahInfoBlock.h"
#include "data/surahinfo/SurahInfoLanguage.h"
#include "data/surahinfo/SurahInfoStore.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace tarvilo {

/// What the surah information sheet shows about one surah: its record, start page, place of revelation and
/// its introduction in the best available language as blocks of plain runs.
struct SurahInfoDetail {
    enum class Revelation { makkah, madinah };

    /// The introduction and the language it was found in.
    struct Body {
        SurahInfoLanguage language = SurahInfoLanguage::indonesian;
        std::vector<SurahInfoBlock> blocks;
        bool operator==(const Body&) const = default;
    };

    MushafSurah surah;
    std::optional<qint64> startPage;
    std::optional<Revelation> revelation;
    /// None when no introduction is available.
    std::optional<Body> body;

    bool operator==(const SurahInfoDetail&) const = default;

    /// The detail of surah `surah`; none when the edition does not know it or fails to read it. The
    /// introduction is looked for in the interface's language ("id" gives Indonesian, any other English)
    /// and then in the other; a failing lookup counts as none found. Never throws; runs in a background
    /// task. Store calls: surah, then at most one entry per language, then the start page.
    static std::optional<SurahInfoDetail> load(qint64 surah, const QString& uiLanguageCode, MushafStore& mushaf,
                                               const std::shared_ptr<SurahInfoStore>& info);
    /// "makkah" and "madinah" exactly; none for any other place, another letter case included.
    static std::optional<Revelation> revelationOf(const QString& place);
};

} // namespace tarvilo
