/*
 * Decides whether two sets of page inputs would draw the same picture, and hands out the revisions
 * that the bookmark part of that test compares.
 */
#include "reader/mushaf/MushafPageInputs.h"

#include <atomic>

namespace tarvilo {

quint64 MushafPageInputs::newBookmarkRevision() {
    // The increment comes before the return, so the first revision is 1 and the count does not
    // start at 0, which drawAlike refuses as a match.
    static std::atomic<quint64> last{0};
    return ++last;
}

namespace {

/// Whether a word of the page's ayah lines belongs to `ayah`.
bool showsAyah(const MushafPageContent& content, const std::optional<MushafAyahKey>& ayah) {
    if (!ayah) {
        return false;
    }
    for (const MushafPageContent::Line& line : content.lines) {
        if (const MushafPageContent::Ayah* words = MushafPageContent::ayahLine(line.kind)) {
            for (const MushafWord& word : words->words) {
                if (word.surah == ayah->surah && word.ayah == ayah->ayah) {
                    return true;
                }
            }
        }
    }
    return false;
}

} // namespace

bool MushafPageInputs::drawAlike(const MushafPageInputs& a, const MushafPageInputs& b) {
    // Tokens are tested only for presence: two inputs with tokens match on an equal, nonzero
    // revision, and one with a token never matches one without.
    const bool sameBookmarks = !a.bookmarkToken && !b.bookmarkToken
                                   ? true
                                   : a.bookmarkToken && b.bookmarkToken && a.bookmarkRevision != 0 &&
                                         a.bookmarkRevision == b.bookmarkRevision;
    // showsAyah can search a.content for both ayahs because the chain has already found the
    // contents equal. A change from 2:5 to 2:6 on a page showing neither still counts as alike.
    return sameBookmarks && a.theme == b.theme && a.scale == b.scale &&
           a.curvedPlacement == b.curvedPlacement && a.highlight == b.highlight &&
           a.showsRibbon == b.showsRibbon && a.surahTappable == b.surahTappable && a.tajweed == b.tajweed &&
           a.colorGlyphTajweed == b.colorGlyphTajweed && a.cover == b.cover && a.fold == b.fold &&
           a.labels == b.labels && a.content == b.content &&
           // The last-read ayah draws only its own words.
           (a.lastReadAyah == b.lastReadAyah ||
            (!showsAyah(a.content, a.lastReadAyah) && !showsAyah(a.content, b.lastReadAyah)));
}

} // namespace tarvilo
