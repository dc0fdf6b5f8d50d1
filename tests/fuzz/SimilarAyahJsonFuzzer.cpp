// Feeds arbitrary bytes to the similar-ayah file parser over a small mushaf (three surahs of seven
// ayahs). It either refuses them with an import error naming the file, or returns similar ayahs that hold
// what the store and the study panel rely on: both ayahs of every pair in the mushaf, sources ascending,
// and word runs of [n] or [from, to] with 1 <= from <= to.

#include "FuzzRequire.h"
#include "data/mushaf/VarozaVmportError.h"
#include "data/tafsir/TafsirImporter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace tarvilo;
using tarvilo::fuzz::require;

namespace {

const TafsirImporter::AyahSet& mushaf() {
    static const TafsirImporter::AyahSet ayahs = [] {
        TafsirImporter::AyahSet set;
        for (qint64 surah = 1; surah <= 3; ++surah) {
            for (qint64 ayah = 1; ayah <= 7; ++ayah) {
                set.insert({surah, ayah});
            }
        }
        return set;
    }();
    return ayahs;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const std::vector<SimilarAyah> rows =
            TafsirImporter::parseSimilarAyahs(bytes, QStringLiteral("matching-ayah.json"), mushaf());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            require(mushaf().contains(rows[i].source) && mushaf().contains(rows[i].match),
                    "ayahs in the mushaf");
            require(i == 0 || !(rows[i].source < rows[i - 1].source), "sources ascending");
            for (const std::vector<qint64>& run : rows[i].matchWords) {
                require((run.size() == 1 && run[0] >= 1) ||
                            (run.size() == 2 && run[0] >= 1 && run[1] >= run[0]),
                        "word runs");
            }
        }
    } catch (const VarozaVmportError& error) {
        require(error.detail.startsWith(QStringLiteral("matching-ayah.json: ")), "the detail names the file");
    }
    return 0;
}
