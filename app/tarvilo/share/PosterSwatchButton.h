#pragma once

#include "design/TarviloTheme.h"
#include "design/poster/PosterBackground.h"

#include <QAbstractButton>

namespace tarvilo {

/// One background swatch of the poster editor: the colour as every poster paints it (the light theme's),
/// its name in the active theme's on-sage colour, a border that marks the current choice.
class PosterSwatchButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int height = 40;
    static constexpr qreal radius = 10;

    struct Scene {
        QColor fill;
        QColor labelColor;
        QColor border;
        qreal borderWidth = 1;
    };
    static Scene scene(PosterBackground background, bool selected, TarviloTheme theme);

    PosterSwatchButton(PosterBackground background, QWidget* parent = nullptr);

    PosterBackground background() const { return background_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    Scene scene() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    PosterBackground background_;
    bool selected_ = false;
};

} // namespace tarvilo
