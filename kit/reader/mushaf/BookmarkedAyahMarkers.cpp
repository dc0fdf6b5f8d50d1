#include "reader/mushaf/BookmarkedAyahMarkers.h"

#include "reader/mushaf/MushafPageRow.h"

#include <algorithm>

namespace tarvilo {

std::vector<BookmarkedAyahMarker>
BookmarkedAyahMarkers::markers(const MushafPageContent& content,
                               const std::function<bool(const MushafAyahKey&)>& isBookmarked) {
    std::vector<BookmarkedAyahMarker> result;
    // The rows show the lines' words: a page none of whose ayah starts is bookmarked has no marker, and
    // most pages are such pages, so the rows are laid out only for one that has.
    const auto bookmarkedStart = [&isBookmarked](const MushafPageContent::Line& line) {
        const MushafPageContent::Ayah* ayah = MushafPageContent::ayahLine(line.kind);
        return ayah != nullptr &&
               std::any_of(ayah->words.begin(), ayah->words.end(), [&](const MushafWord& word) {
                   return word.position == 1 && isBookmarked(MushafAyahKey(word));
               });
    };
    if (std::none_of(content.lines.begin(), content.lines.end(), bookmarkedStart)) {
        return result;
    }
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
