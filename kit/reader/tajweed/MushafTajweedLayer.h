#pragma once

#include "data/tajweed/TajweedStore.h"
#include "reader/tajweed/TajweedText.h"

#include <QString>
#include <Qt>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace tarvilo {

struct MushafPageContent;

/// What a mushaf page view needs to draw the tajweed words of the pages on screen: the tajweed font's
/// name, the words keyed by word id (those the font can draw), the display name of each rule class, the
/// interface's layout direction (the hover card's; the page stays left to right) and a word whose hover card
/// is pinned open. A plain value, set at creation.
struct MushafTajweedLayer {
    QString fontName;
    TajweedWordMap words;
    std::function<QString(TajweedSourceClass)> ruleName;
    Qt::LayoutDirection uiLayoutDirection = Qt::LeftToRight;
    std::optional<qint64> pinnedHoverWordId;

    /// The closed range of word ids of the page's ayah words; none for a page without words. Word ids grow
    /// along the text; should a page list them out of order, the range spans its smallest to its largest id.
    static std::optional<std::pair<qint64, qint64>> wordIds(const MushafPageContent& page);
    /// The tajweed words of `pages` that `isRenderable` accepts, one store read per page with words; a later
    /// word of an id replaces an earlier one. A store error ends the call with that error.
    static TajweedWordMap loadWords(const std::vector<MushafPageContent>& pages, TajweedStore& store,
                                    const std::function<bool(const TajweedWord&)>& isRenderable);
};

} // namespace tarvilo
