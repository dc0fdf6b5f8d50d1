#pragma once

#include "design/TarviloTheme.h"
#include "design/components/TarviloTextBlock.h"
#include "reader/search/SearchAyahHit.h"
#include "search/SearchRowFrame.h"

#include <QColor>
#include <QRectF>
#include <optional>
#include <vector>

class QPainter;

namespace tarvilo {

/// The row of one Arabic or translation text hit in the search panel: the reference label, then the hit's
/// text taking the remaining width, Arabic right to left in the Quran page style with whole matching words
/// marked, or the translation in the body style, its footnote markers raised, with the matching character
/// ranges marked; both marks are "hl-word" backgrounds. The two parts share their first baseline. Texts
/// from outside are drawn as plain text.
class SearchAyahRow {
public:
    using Scene = SearchRowFrame::ReferenceRow;
    using Texts = SearchRowFrame::ReferenceRowTexts;

    SearchAyahRow(SearchAyahHit hit, bool isArabic, bool isSelected, std::vector<QString> arabicTokens,
                  std::vector<QString> translationTokens);

    const SearchAyahHit& hit() const { return hit_; }
    bool isArabic() const { return isArabic_; }
    bool isSelected() const { return isSelected_; }

    /// The words of an Arabic text, one space apart, those that match a token on the highlight colour.
    static TarviloTextBlock arabicText(const QString& text, const std::vector<QString>& tokens,
                                       const QColor& highlight);
    /// A translation with its footnote markers raised and the ranges that match a token, found in the text
    /// as shown, on the highlight colour; left to right, at the leading edge of an interface running in
    /// `direction`.
    static TarviloTextBlock translationText(const QString& text, const std::vector<QString>& tokens,
                                            const QColor& highlight,
                                            Qt::LayoutDirection direction = Qt::LeftToRight);

    Texts texts(TarviloTheme theme, Qt::LayoutDirection direction = Qt::LeftToRight) const;
    /// The row `width` wide; lays the texts out. The reference label sits on the leading side.
    Scene layout(Texts& texts, qreal width, TarviloTheme theme,
                 Qt::LayoutDirection direction = Qt::LeftToRight) const;
    static void paint(QPainter& painter, const Scene& scene, const Texts& texts);

    /// What assistive technologies read for the reference label.
    QString referenceName() const;

private:
    SearchAyahHit hit_;
    bool isArabic_;
    bool isSelected_;
    std::vector<QString> arabicTokens_;
    std::vector<QString> translationTokens_;
};

} // namespace tarvilo
