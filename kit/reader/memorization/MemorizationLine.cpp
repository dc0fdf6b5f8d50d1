#include "reader/memorization/MemorizationLine.h"

#include "reader/mushaf/MushafPageRow.h"

#include <QHashFunctions>

namespace tarvilo {

std::vector<MemorizationLine> MemorizationLine::coverable(const MushafPageContent& content) {
    std::vector<MemorizationLine> lines;
    for (const MushafPageRow& row : content.displayRows()) {
        const MushafPageContent::Ayah* ayah = MushafPageContent::ayahLine(row.kind);
        const std::optional<qint64> line = row.lineNumber();
        if (ayah != nullptr && line && !ayah->words.empty()) {
            lines.push_back({content.number, *line, MushafAyahKey(ayah->words.front())});
        }
    }
    return lines;
}

size_t qHash(const MemorizationLine& line, size_t seed) noexcept {
    return qHashMulti(seed, line.page, line.line, line.firstAyah.surah, line.firstAyah.ayah);
}

} // namespace tarvilo
