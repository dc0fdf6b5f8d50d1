/*
 * Builds the tab in two dependent reads. The catalog comes first, because the tafsir chosen from
 * it supplies both the id for the passage read and the format for splitting its text into blocks.
 * Until a tafsir is selected, a failure returns the default content; afterwards the catalog and
 * the selection are kept, so the chooser stays filled even without a passage.
 */
#include "reader/tafsir/TafsirPanelContent.h"

#include "data/tafsir/TafsirText.h"
#include "reader/tafsir/StudyContentLookup.h"
#include "reader/tafsir/TafsirSelection.h"

#include <exception>

namespace tarvilo {

TafsirPanelContent TafsirPanelContent::make(const MushafAyahKey& ayah,
                                            const std::optional<QString>& preferredId,
                                            const std::shared_ptr<TafsirStore>& store) {
    if (!store) {
        return {};
    }
    TafsirPanelContent content;
    try {
        content.catalog = store->catalog();
    } catch (const std::exception&) {
        return {};
    }
    content.selected = TafsirSelection::resolve(preferredId, content.catalog);
    if (!content.selected) {
        return {};
    }
    std::optional<TafsirPassage> passage;
    try {
        passage = store->passage(content.selected->id, ayah.surah, ayah.ayah);
    } catch (const std::exception&) {
        passage.reset();
    }
    if (!passage) {
        content.body = Body::noPassage();
        return content;
    }
    // Only a passage that runs forward within one surah has a span; a reversed one (damaged data) counts as
    // its first ayah alone.
    std::optional<RefBadge::AyahRange> range;
    // Ayahs 5 to 7 of one surah give the range 5 to 7; a passage on ayah 5 alone gives none.
    if (passage->first.surah == passage->last.surah && passage->last.ayah > passage->first.ayah) {
        range = RefBadge::AyahRange{StudyContentLookup::ayahNumber(passage->first.ayah),
                                    StudyContentLookup::ayahNumber(passage->last.ayah)};
    }
    content.body = Body::text(TafsirText::blocks(passage->text, content.selected->format), range);
    return content;
}

} // namespace tarvilo
