#pragma once

#include "design/TarviloTheme.h"
#include "design/components/TarviloTextBlock.h"
#include "reader/search/SearchRootAyah.h"
#include "search/SearchRowFrame.h"

#include <QColor>
#include <QRectF>
#include <optional>

class QPainter;

namespace tarvilo {

/// The row of one ayah in an opened root's detail: the reference label, then the ayah's words right to left
/// in the Quran page style, the root's words on "hl-word"; the two share their first baseline.
class SearchRootAyahRow {
public:
    using Scene = SearchRowFrame::ReferenceRow;
    using Texts = SearchRowFrame::ReferenceRowTexts;

    SearchRootAyahRow(SearchRootAyah ayah, bool isSelected);

    const SearchRootAyah& ayah() const { return ayah_; }
    bool isSelected() const { return isSelected_; }

    /// The ayah's words, one space apart, the matching ones on the highlight colour; empty without words.
    static TarviloTextBlock arabicText(const SearchRootAyah& ayah, const QColor& highlight);

    Texts texts(TarviloTheme theme) const;
    Scene layout(Texts& texts, qreal width, TarviloTheme theme,
                 Qt::LayoutDirection direction = Qt::LeftToRight) const;
    static void paint(QPainter& painter, const Scene& scene, const Texts& texts);

    QString referenceName() const;

private:
    SearchRootAyah ayah_;
    bool isSelected_;
};

} // namespace tarvilo
