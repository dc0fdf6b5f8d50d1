#include "reader/memorization/MemorizationLine.h"

#include "reader/mushaf/MushafPageContent.h"

#include <QHashFunctions>
#include <QSet>

namespace tarvilo {

std::vector<MemorizationLine> MemorizationLine::coverable(const MushafPageContent& content) {
    // The ayah rows of the page's display rows, without building them: a row draws the words of its line
    // that no line above drew, and the header and basmalah rows inserted between lines are never covered.
    std::vector<MemorizationLine> lines;
    // One allocation for all the page's words.
    qsizetype words = 0;
    for (const MushafPageContent::Line& line : content.lines) {
        if (const MushafPageContent::Ayah* ayah = MushafPageContent::ayahLine(line.kind)) {
            words += static_cast<qsizetype>(ayah->words.size());
        }
    }
    QSet<qint64> drawn;
    drawn.reserve(words);
    for (const MushafPageContent::Line& line : content.lines) {
        const MushafPageContent::Ayah* ayah = MushafPageContent::ayahLine(line.kind);
        if (ayah == nullptr) {
            continue;
        }
        const MushafWord* first = nullptr;
        for (const MushafWord& word : ayah->words) {
            if (!drawn.contains(word.id)) {
                drawn.insert(word.id);
                first = first == nullptr ? &word : first;
            }
        }
        if (first != nullptr) {
            lines.push_back({content.number, line.number, MushafAyahKey(*first)});
        }
    }
    return lines;
}

size_t qHash(const MemorizationLine& line, size_t seed) noexcept {
    return qHashMulti(seed, line.page, line.line, line.firstAyah.surah, line.firstAyah.ayah);
}

} // namespace tarvilo
