#pragma once

#include "design/TarviloTheme.h"
#include "design/components/TarviloTextBlock.h"
#include "reader/search/SearchRootMatch.h"

#include <QColor>
#include <QRectF>
#include <optional>

class QPainter;

namespace tarvilo {

/// The row of an Arabic root that the query names: the root's letters (72 points wide, centred), then the
/// title over a caption line (the sample lemmas joined by " · ", a lone "·", then the source), then the
/// "open" hint at the trailing end; every part centred vertically. Without sample lemmas the caption line
/// holds only the source, with no dot before it.
class SearchRootRow {
public:
    struct Scene {
        QSizeF size;
        std::optional<QColor> fill;
        QRectF letters;
        QColor lettersColor;
        QRectF title;
        QColor titleColor;
        /// Empty without sample lemmas.
        QRectF lemmas;
        QRectF dot;
        QRectF source;
        QRectF open;
        QColor captionColor;
    };
    struct Texts {
        TarviloTextBlock letters;
        TarviloTextBlock title;
        TarviloTextBlock lemmas;
        TarviloTextBlock dot;
        TarviloTextBlock source;
        TarviloTextBlock open;
    };

    SearchRootRow(SearchRootMatch match, bool isSelected);

    const SearchRootMatch& match() const { return match_; }
    bool isSelected() const { return isSelected_; }

    /// The root's letters joined by single spaces.
    static QString joinedLetters(const MorphologyRoot& root);
    /// The localized title: "search.root.title" filled with the joined letters.
    static QString title(const MorphologyRoot& root);
    /// The caption line as assistive technologies read it (the lone dot left out).
    QString caption() const;

    Texts texts(Qt::LayoutDirection direction = Qt::LeftToRight) const;
    Scene layout(Texts& texts, qreal width, TarviloTheme theme,
                 Qt::LayoutDirection direction = Qt::LeftToRight) const;
    static void paint(QPainter& painter, const Scene& scene, const Texts& texts);

private:
    SearchRootMatch match_;
    bool isSelected_;
};

} // namespace tarvilo
