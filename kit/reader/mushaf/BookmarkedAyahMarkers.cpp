#include "reader/mushaf/BookmarkedAyahMarkers.h"

#include "reader/mushaf/MushafPageRow.h"

namespace tarvilo {

std::vector<BookmarkedAyahMarker>
BookmarkedAyahMarkers::markers(const MushafPageContent& content,
                               const std::function<bool(const MushafAyahKey&)>& isBookmarked) {
    std::vector<BookmarkedAyahMarker> result;
    for (const MushafPageRow& row : content.displayRows()) {
        const MushafPageContent::Ayah* ayah = MushafPageContent::ayahLine(row.kind);
        const std::optional<qint64> line = row.lineNumber();
        if (ayah == nullptr || !line) {
            continue;
        }
        for (const MushafWord& word : ayah->words) {
            if (word.position == 1 && isBookmarked(MushafAyahKey(word))) {
                result.push_back({*line, MushafAyahKey(word)});
                break;
            }
        }
    }
    return result;
}

} // namespace tarvilo
