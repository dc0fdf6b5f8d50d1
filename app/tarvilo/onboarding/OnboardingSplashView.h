#pragma once

#include "design/TarviloTheme.h"

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <array>

class QVariantAnimation;

namespace tarvilo {

class MotionPreference;
class TarviloKhatamPattern;
class TarviloLogo;

/// The brand screen a window shows before its onboarding steps: the sage surface with the khatam pattern,
/// two thin frame lines at fixed insets, the logo with its wordmark in the middle and, near the bottom, a
/// status pill whose three dots pulse in a wave (at a steady 70 % under reduce motion). It has no timer, no
/// input and no actions; the pill is one accessible text.
class OnboardingSplashView : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal outerInset = 24;
    static constexpr qreal outerLineWidth = 1.5;
    static constexpr qreal outerOpacity = 0.45;
    static constexpr qreal innerInset = 32;
    static constexpr qreal innerLineWidth = 1;
    static constexpr qreal innerOpacity = 0.25;
    static constexpr qreal logoHeight = 150;
    static constexpr qreal pillBottomSpace = 72;
    static constexpr qreal pillPaddingX = 24;
    static constexpr qreal pillPaddingY = 8;
    static constexpr qreal pillSpacing = 12;
    static constexpr qreal dotSize = 8;
    static constexpr qreal dotSpacing = 4;
    /// The pulse: between these opacities, one way in 600 ms, the dots starting 200 ms apart.
    static constexpr qreal dotDimOpacity = 0.3;
    static constexpr qreal dotLitOpacity = 1.0;
    static constexpr qreal dotSteadyOpacity = 0.7;
    static constexpr int dotPulseMs = 600;
    static constexpr int dotDelayStepMs = 200;

    struct Scene {
        QSizeF size;
        QColor fill;
        /// The frame lines' rectangles; each line is drawn inside its rectangle.
        QRectF outerFrame;
        QRectF innerFrame;
        QColor outerColor;
        QColor innerColor;
        QRectF logo;
        QRectF pill;
        QColor pillFill;
        std::array<QRectF, 3> dots;
        std::array<qreal, 3> dotOpacities{};
        QColor dotColor;
        QRectF status;
        QColor statusColor;
    };
    /// The screen at `size` with a logo of `logoSize` and a status text of `statusSize`, the dots at the
    /// given opacities.
    static Scene layout(const QSizeF& size, const QSizeF& logoSize, const QSizeF& statusSize, TarviloTheme theme,
                        const std::array<qreal, 3>& dotOpacities);

    explicit OnboardingSplashView(MotionPreference& motion, QWidget* parent = nullptr);
    ~OnboardingSplashView() override;

    Scene scene() const;
    /// The status text (the pill's accessible name).
    static QString statusText();
    /// The running pulse of dot `index`; null before it starts and under reduce motion.
    QVariantAnimation* dotAnimation(int index) const { return dots_[index]; }
    /// The status pill, the accessible element of the screen.
    QWidget* statusPill() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class Frames;
    class Pill;

    std::array<qreal, 3> dotOpacities() const;
    void motionChanged();
    void startPulse();
    void stopPulse();
    void place();
    QSizeF statusSize() const;

    MotionPreference& motion_;
    TarviloKhatamPattern* pattern_;
    Frames* frames_;
    TarviloLogo* logo_;
    Pill* pill_;
    /// Set once, when the splash is first shown.
    bool dotsLit_ = false;
    std::array<QPointer<QVariantAnimation>, 3> dots_;
};

} // namespace tarvilo
