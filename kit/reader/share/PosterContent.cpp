/*
 * Gathers from the stores what the poster of one ayah shows and turns it into a poster model.
 * Loading reads the surah and ayah records first, because a missing one ends the load, and then
 * adds the translation and the glyph words, which may both be absent. The drawable words reach the
 * model as an argument, since they depend on page fonts that the loaded content does not hold.
 */
#include "reader/share/PosterContent.h"

#include "data/mushaf/MushafStore.h"
#include "reader/ayahmenu/TranslationCard.h"

#include <exception>

namespace tarvilo {

std::optional<PosterContent> PosterContent::load(const MushafAyahKey& ayah, MushafStore& store,
                                                 const std::shared_ptr<TranslationStore>& translations,
                                                 IndonesianTranslation preferred) {
    std::optional<MushafSurah> surah;
    std::optional<MushafAyah> record;
    try {
        surah = store.surah(ayah.surah);
        if (!surah) {
            return std::nullopt;
        }
        record = store.ayah(ayah.surah, ayah.ayah);
        if (!record) {
            return std::nullopt;
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
    PosterContent content;
    content.ayah = ayah;
    content.surahName = surah->nameSimple;
    content.translation = TranslationCard::make(ayah.surah, ayah.ayah, preferred, translations).translation;
    content.words = collectWords(*record, store);
    return content;
}

PosterModel PosterContent::baseModel(PosterFormat format, PosterBackground background,
                                     const PosterElements& elements, const std::vector<PosterArabicWord>& arabic,
                                     const PosterLabels& labels) const {
    PosterModel model;
    model.format = format;
    model.background = background;
    model.elements = elements;
    model.surahName = surahName;
    model.ayah = ayah.ayah;
    model.arabic = arabic;
    // Without a translation the model keeps its default translation and footnotes, so footnotes
    // are not set without the verse they belong to.
    if (translation) {
        model.translation = translation->verse.shownText();
        model.footnotes = translation->verse.footnotes;
    }
    // Scale 1 is a starting value; PosterPlanner replaces the sizes on each page it returns.
    model.fontSizes = PosterFontSizes::at(1);
    model.labels = labels;
    return model;
}

} // namespace tarvilo
