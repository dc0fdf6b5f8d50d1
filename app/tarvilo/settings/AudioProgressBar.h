#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

namespace tarvilo {

class TarviloTheme;

/// A thin horizontal progress bar, 6 high, filling `fraction` (clamped to 0 to 1) of its width in the
/// theme's accent colour over a track in its divider colour.
class AudioProgressBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int barHeight = 6;

    struct Scene {
        QRectF track;
        QRectF fill;
        qreal radius = 0;
        QColor trackColor;
        QColor fillColor;
    };
    static Scene scene(qreal width, double fraction, const TarviloTheme& theme);

    explicit AudioProgressBar(double fraction = 0, QWidget* parent = nullptr);

    double fraction() const { return fraction_; }
    void setFraction(double fraction);

    Scene currentScene() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    double fraction_;
};

} // namespace tarvilo
