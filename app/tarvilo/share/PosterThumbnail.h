#pragma once

#include "design/poster/PosterGlyphs.h"
#include "design/poster/PosterModel.h"

#include <QWidget>

namespace tarvilo {

/// One poster page in the editor's page box: the page on its full canvas, scaled so it fits 400 by 560,
/// with the page shadow.
class PosterThumbnail : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal boxWidth = 400;
    static constexpr qreal boxHeight = 560;

    /// min(560 / canvas height, 400 / 540).
    static qreal scale(PosterFormat format);
    /// The canvas times the scale: 400 × 400, 400 × 500 or 315 × 560.
    static QSize previewSize(PosterFormat format);

    PosterThumbnail(PosterModel model, PosterGlyphs glyphs, QWidget* parent = nullptr);

    const PosterModel& model() const { return model_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PosterModel model_;
    PosterGlyphs glyphs_;
};

} // namespace tarvilo
