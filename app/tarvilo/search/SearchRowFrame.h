#pragma once

#include "design/TarviloTheme.h"
#include "design/components/TarviloTextBlock.h"
#include "design/tokens/TarviloColorToken.h"
#include "reader/navigation/MushafAyahKey.h"
#include "reader/search/SearchHighlight.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

class QPainter;

namespace tarvilo {

/// What the search panel's text-hit, root and root-ayah rows share: 12 points of padding on every side and
/// 12 between their parts, a rounded background (radius 10) filled with "hl-ayah" while the row is selected,
/// and the reference label "surah:ayah", 72 points wide and centred, that assistive technologies read as the
/// reference badge text of the surah's name and the ayah.
struct SearchRowFrame {
    static constexpr qreal padding = 12;
    static constexpr qreal spacing = 12;
    static constexpr qreal cornerRadius = 10;
    static constexpr qreal referenceWidth = 72;

    /// "2:255" in the label's style, centred in its width.
    static TarviloTextBlock referenceText(const MushafAyahKey& ayah);
    /// The reference label's accessible name: "QS. " + the surah name + ": " + the ayah.
    static QString referenceName(const QString& surahName, const MushafAyahKey& ayah);
    /// The selection fill; none for a row that is not selected.
    static std::optional<QColor> fill(bool isSelected, TarviloTheme theme);
    /// The distance from the top of a laid-out text block to its first baseline.
    static qreal firstBaseline(const TarviloTextBlock& block);
    /// Arabic words in order, one plain space apart, in the Quran page style right to left; the matching ones
    /// on `highlight`. No words give an empty text.
    static TarviloTextBlock arabicWords(const std::vector<SearchHighlight::Word>& words,
                                        const QColor& highlight);
    /// A row of the reference label and a text that share their first baseline: the label on the leading
    /// side, the text in the remaining width.
    struct ReferenceRow {
        QSizeF size;
        std::optional<QColor> fill;
        QRectF reference;
        QColor referenceColor;
        QRectF text;
        QColor textColor;
    };
    struct ReferenceRowTexts {
        TarviloTextBlock reference;
        TarviloTextBlock text;
    };
    /// Lays a reference row out `width` wide.
    static ReferenceRow layoutReferenceRow(ReferenceRowTexts& texts, qreal width, bool isSelected,
                                           TarviloColorToken textColor, TarviloTheme theme,
                                           Qt::LayoutDirection direction);
    static void paintReferenceRow(QPainter& painter, const ReferenceRow& scene,
                                  const ReferenceRowTexts& texts);

    /// Fills a row of `size` with `fill` when it has one.
    static void paintBackground(QPainter& painter, const QSizeF& size, const std::optional<QColor>& fill);
};

} // namespace tarvilo
