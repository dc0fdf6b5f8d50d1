// Feeds arbitrary bytes to the surah-introduction file parser. It either refuses them with an import
// error, or returns entries that hold what the import relies on: surahs 1 to 114, each once, ascending,
// each with a text that is not blank, in the language asked for.

#include "FuzzRequire.h"
#include "data/mushaf/VarozaVmportError.h"
#include "data/surahinfo/SurahInfoImporter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace tarvilo;
using tarvilo::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const std::vector<SurahInfoEntry> entries =
            SurahInfoImporter::parse(bytes, SurahInfoLanguage::english, QStringLiteral("surah-info-en.json"));
        qint64 previous = 0;
        for (const SurahInfoEntry& entry : entries) {
            require(entry.surah > previous && entry.surah <= 114, "surahs ascending within 1 to 114");
            require(entry.language == SurahInfoLanguage::english, "the language asked for");
            require(!entry.text.trimmed().isEmpty(), "a text");
            previous = entry.surah;
        }
    } catch (const VarozaVmportError& error) {
        require(error.detail.startsWith(QStringLiteral("surah-info-en.json: ")), "the detail names the file");
    }
    return 0;
}
