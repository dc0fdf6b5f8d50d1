#pragma once

#include "design/components/RefBadge.h"
#include "design/components/TarviloTextBlock.h"
#include "design/poster/PosterGlyphs.h"
#include "design/poster/PosterModel.h"
#include "design/poster/PosterRenderMode.h"

#include <QColor>
#include <QRectF>
#include <QWidget>
#include <optional>
#include <vector>

class QPainter;

namespace tarvilo {

/// One poster page: a coloured canvas 540 points wide with a header (heading, part label, reference badge),
/// a cream card holding the glyph words, a short rule and the translation with its footnotes, and a footer
/// with the logo, the product name and the address. Always drawn in the light theme's colours and left to
/// right. The scene is a pure function of model and mode; the widget only paints it.
class PosterView : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal padding = 32;
    static constexpr qreal stackSpacing = 16;
    static constexpr qreal cardPadding = 24;
    static constexpr qreal cardRadius = 22;

    struct Text {
        TarviloTextBlock block;
        /// The laid-out text's top-left corner.
        QPointF origin;
        QColor color;
        QRectF frame() const { return {origin, block.size()}; }
    };
    struct Word {
        PosterArabicWord word;
        qreal size = 0;
        QRectF frame;
        /// Distance from the frame's top to the baseline.
        qreal ascent = 0;
    };
    struct Badge {
        RefBadge::Scene look;
        TarviloTextBlock text;
        /// The badge's top-left corner.
        QPointF origin;
    };
    struct Scene {
        QSizeF size;
        QColor canvas;
        QColor onBackground;
        Text quranLabel;
        std::optional<Text> partLabel;
        std::optional<Badge> badge;
        QRectF card;
        QColor cardColor;
        std::vector<Word> words;
        QColor wordColor;
        /// The rule between the Arabic and the translation.
        std::optional<QRectF> divider;
        QColor dividerColor;
        std::optional<Text> translation;
        /// The footnote rule and the footnotes, only inside a shown translation.
        std::optional<QRectF> footnoteDivider;
        QColor footnoteDividerColor;
        std::optional<Text> footnotes;
        QRectF logo;
        Text brandName;
        Text brandURL;
    };

    /// The page laid out at the canvas width: in `fixed` mode as high as its format's canvas, in `intrinsic`
    /// mode as high as its content.
    static Scene layout(const PosterModel& model, PosterRenderMode mode, const PosterGlyphs& glyphs);
    /// The height the page's content needs (the intrinsic layout's height).
    static qreal intrinsicHeight(const PosterModel& model, const PosterGlyphs& glyphs);
    /// Paints `scene` with its top-left corner at the painter's origin.
    static void paint(QPainter& painter, const Scene& scene, const PosterGlyphs& glyphs);

    PosterView(PosterModel model, PosterRenderMode mode, PosterGlyphs glyphs, QWidget* parent = nullptr);

    const PosterModel& model() const { return model_; }
    PosterRenderMode mode() const { return mode_; }
    Scene scene() const { return layout(model_, mode_, glyphs_); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PosterModel model_;
    PosterRenderMode mode_;
    PosterGlyphs glyphs_;
};

} // namespace tarvilo
