#pragma once

#include "design/poster/PosterArabicWord.h"
#include "design/poster/PosterBackground.h"
#include "design/poster/PosterElements.h"
#include "design/poster/PosterFontSizes.h"
#include "design/poster/PosterFormat.h"
#include "design/poster/PosterLabels.h"

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace tarvilo {

/// One page of an ayah poster: format, background, wanted elements, reference, glyph words, translation
/// with its footnotes, the part label of a poster of several pages, type sizes and fixed labels. A page of
/// a planned poster is a modified copy of the full model.
struct PosterModel {
    PosterFormat format = PosterFormat::portrait;
    PosterBackground background = PosterBackground::sage;
    PosterElements elements;
    /// The surah name of the reference badge.
    std::optional<QString> surahName;
    /// The ayah number within its surah.
    qint64 ayah = 0;
    /// The glyph words of this page, in reading order.
    std::vector<PosterArabicWord> arabic;
    /// The translation text of this page; may hold footnote markers.
    std::optional<QString> translation;
    /// The footnote text of this page; empty when there is none.
    QString footnotes;
    /// "<page>/<total>" on each page of a poster of several pages; none on a single page.
    std::optional<QString> partLabel;
    PosterFontSizes fontSizes;
    PosterLabels labels;

    /// The Arabic is wanted and there are words to draw.
    bool showsArabic() const { return elements.showsArabic && !arabic.empty(); }
    /// The translation is wanted and there is text to draw.
    bool showsTranslation() const {
        return elements.showsTranslation && translation.has_value() && !translation->isEmpty();
    }

    bool operator==(const PosterModel&) const = default;
};

} // namespace tarvilo
