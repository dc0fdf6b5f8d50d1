/*
 * Joins the tajweed store with its font. Both lookups require a font name and keep only the words
 * whose text the font covers; `layer` then packs such a map for drawing. An absent result means
 * the data cannot be used, while an empty map means the read worked and left nothing to draw.
 */
#include "reader/tajweed/MushafTajweedSource.h"

#include "reader/tajweed/TajweedLabels.h"

#include <QCoreApplication>

namespace tarvilo {

std::optional<TajweedWordMap> MushafTajweedSource::words(qint64 surah, qint64 ayah) const {
    if (!font->fontName()) {
        return std::nullopt;
    }
    std::vector<TajweedWord> found;
    try {
        found = store->words(surah, ayah);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    TajweedWordMap result;
    for (TajweedWord& word : found) {
        if (font->covers(word.text)) {
            const qint64 id = word.wordId;
            result.insert_or_assign(id, std::move(word));
        }
    }
    return result;
}

std::optional<TajweedWordMap> MushafTajweedSource::words(const std::vector<MushafPageContent>& pages) const {
    if (!font->fontName()) {
        return std::nullopt;
    }
    try {
        // `loadWords` lets store errors through, so a failure on one page discards the words
        // gathered from the pages before it.
        return MushafTajweedLayer::loadWords(
            pages, *store, [this](const TajweedWord& word) { return font->covers(word.text); });
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<MushafTajweedLayer> MushafTajweedSource::layer(TajweedWordMap words,
                                                             Qt::LayoutDirection uiLayoutDirection) const {
    const std::optional<QString> name = font->fontName();
    if (!name) {
        return std::nullopt;
    }
    // The words are not filtered again here, so they should come from `words`. The final empty
    // value leaves no hover card pinned.
    return MushafTajweedLayer{*name, std::move(words), &MushafTajweedSource::ruleName, uiLayoutDirection,
                              std::nullopt};
}

QString MushafTajweedSource::ruleName(TajweedSourceClass sourceClass) {
    return qtTrId(TajweedLabels::ruleKey(sourceClass));
}

} // namespace tarvilo
