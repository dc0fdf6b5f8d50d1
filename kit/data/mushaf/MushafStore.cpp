#include "data/mushaf/MushafStore.h"

namespace tarvilo {

std::vector<MushafPageAyahSpan> MushafStore::pageAyahSpans() {
    std::vector<MushafPageAyahSpan> spans;
    const qint64 count = pageCount();
    for (qint64 number = 1; number <= count; ++number) {
        const std::optional<MushafPage> found = page(number);
        if (!found) {
            continue;
        }
        const MushafWord* first = nullptr;
        const MushafWord* last = nullptr;
        for (const MushafLine& line : found->lines) {
            if (line.type != MushafLineType::ayah) {
                continue;
            }
            for (const MushafWord& word : line.words) {
                // Strict comparisons: the earliest word wins a tie.
                if (first == nullptr || word.id < first->id) {
                    first = &word;
                }
                if (last == nullptr || word.id > last->id) {
                    last = &word;
                }
            }
        }
        if (first == nullptr) {
            continue;
        }
        spans.push_back({number, first->surah, first->ayah, last->surah, last->ayah});
    }
    return spans;
}

} // namespace tarvilo
