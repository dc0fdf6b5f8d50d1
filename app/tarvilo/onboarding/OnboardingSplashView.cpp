/*
 * Draws a splash screen from one computed description of it. The splash, its frame lines and its
 * pill ask scene() for a new Scene at each paint, and the static layout() derives it from the
 * widget's size, the logo's size hint, the status text's size, the theme and the dots' opacities
 * of that moment. Three looping animations supply those opacities: they are made when the splash
 * is first shown, their new values repaint the pill, and a switch of reduce motion deletes them or
 * makes them again.
 */
#include "onboarding/OnboardingSplashView.h"

#include "design/components/TarviloAccessibility.h"
#include "design/logo/TarviloKhatamPattern.h"
#include "design/logo/TarviloLogo.h"
#include "design/tokens/TarviloTextStyle.h"
#include "onboarding/OnboardingAccessibility.h"
#include "platform/MotionPreference.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVariantAnimation>
#include <cmath>

namespace tarvilo {

namespace {

QColor withOpacity(QColor color, qreal opacity) {
    color.setAlphaF(float(opacity));
    return color;
}

/// A dot's pulse: from the start value to the end value in half the duration and back in the other half,
/// each way eased in and out, repeated for as long as it runs.
class DotPulse : public QVariantAnimation {
public:
    using QVariantAnimation::QVariantAnimation;

protected:
    // The animation keeps its default linear curve, so `progress` is plain time and the easing is
    // applied here to each half. With opacities 0.3 to 1.0 over 1200 ms, 300 ms gives progress
    // 0.25, way 0.5 and opacity 0.65; 900 ms gives progress 0.75, again way 0.5 and 0.65, now on
    // the way down.
    QVariant interpolated(const QVariant& from, const QVariant& to, qreal progress) const override {
        const qreal way = progress <= 0.5 ? 2 * progress : 2 - 2 * progress;
        return QVariantAnimation::interpolated(from, to, QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(way));
    }
};

/// Draws a line of `width` inside `rect`.
void strokeInside(QPainter& painter, const QRectF& rect, qreal width, const QColor& color) {
    painter.setPen(QPen(color, width));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the rectangle shrinks by half the line width on each side:
    // a 1.5 line moves in by 0.75 and its outer edge lies on `rect`.
    painter.drawRect(rect.adjusted(width / 2, width / 2, -width / 2, -width / 2));
}

} // namespace

/// The two frame lines, over the pattern.
class OnboardingSplashView::Frames : public QWidget {
public:
    // Covers the whole splash, so it lets the mouse through and is hidden from assistive
    // technologies; place() gives it the splash's own rectangle, which lets paintEvent() use the
    // scene's coordinates unchanged.
    explicit Frames(OnboardingSplashView& splash) : QWidget(&splash), splash_(splash) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        TarviloAccessibility::setHidden(*this, true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const Scene scene = splash_.scene();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        strokeInside(painter, scene.outerFrame, outerLineWidth, scene.outerColor);
        strokeInside(painter, scene.innerFrame, innerLineWidth, scene.innerColor);
    }

private:
    OnboardingSplashView& splash_;
};

/// The status pill: the dots and the status text on a cream capsule, one accessible text.
class OnboardingSplashView::Pill : public QWidget {
public:
    explicit Pill(OnboardingSplashView& splash) : QWidget(&splash), splash_(splash) {
        // Marked before it is named: naming it may already make its accessible face.
        OnboardingAccessibility::markText(*this, !splash.motion_.reducesMotion());
        setAccessibleName(statusText());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const Scene scene = splash_.scene();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The scene is in the splash's coordinates while this widget starts at the pill's corner,
        // so the origin is shifted back by that corner.
        painter.translate(-scene.pill.topLeft());
        const qreal radius = scene.pill.height() / 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(scene.pillFill);
        painter.drawRoundedRect(scene.pill, radius, radius);
        for (std::size_t i = 0; i < scene.dots.size(); ++i) {
            painter.setBrush(withOpacity(scene.dotColor, scene.dotOpacities[i]));
            painter.drawEllipse(scene.dots[i]);
        }
        painter.setFont(TarviloTextStyle(TarviloTextStyle::bodyStrong).format().font);
        painter.setPen(scene.statusColor);
        painter.drawText(scene.status, Qt::AlignCenter | Qt::TextSingleLine, statusText());
    }

private:
    OnboardingSplashView& splash_;
};

// Works from its arguments alone. At 1000 x 800 with a status text of 100 x 20 the dots take 32,
// the pill is 24 + 32 + 12 + 100 + 24 = 192 wide and 8 + 20 + 8 = 36 high, and its corner is at
// (404, 692), 72 above the bottom edge. The dots then start at x 428, 440 and 452 and the text at
// 472.
OnboardingSplashView::Scene OnboardingSplashView::layout(const QSizeF& size, const QSizeF& logoSize,
                                                         const QSizeF& statusSize, TarviloTheme theme,
                                                         const std::array<qreal, 3>& dotOpacities) {
    Scene scene;
    scene.size = size;
    const QRectF bounds(QPointF(0, 0), size);
    scene.fill = theme.color(TarviloColorToken::sage);
    const QColor onSage = theme.color(TarviloColorToken::onSage);
    scene.outerFrame = bounds.adjusted(outerInset, outerInset, -outerInset, -outerInset);
    scene.innerFrame = bounds.adjusted(innerInset, innerInset, -innerInset, -innerInset);
    scene.outerColor = withOpacity(onSage, outerOpacity);
    scene.innerColor = withOpacity(onSage, innerOpacity);
    scene.logo = QRectF(QPointF((size.width() - logoSize.width()) / 2, (size.height() - logoSize.height()) / 2),
                        logoSize);

    const qreal dotsWidth = 3 * dotSize + 2 * dotSpacing;
    // The taller of dot and text sets the row's height, and the other is centred in it: with a
    // text 20 high, a dot of 8 sits 6 below the row's top.
    const qreal rowHeight = std::max(dotSize, statusSize.height());
    const QSizeF pillSize(pillPaddingX + dotsWidth + pillSpacing + statusSize.width() + pillPaddingX,
                          pillPaddingY + rowHeight + pillPaddingY);
    scene.pill = QRectF(QPointF((size.width() - pillSize.width()) / 2,
                                size.height() - pillBottomSpace - pillSize.height()),
                        pillSize);
    const qreal rowTop = scene.pill.top() + pillPaddingY;
    for (std::size_t i = 0; i < scene.dots.size(); ++i) {
        scene.dots[i] = QRectF(scene.pill.left() + pillPaddingX + qreal(i) * (dotSize + dotSpacing),
                               rowTop + (rowHeight - dotSize) / 2, dotSize, dotSize);
    }
    scene.dotOpacities = dotOpacities;
    scene.dotColor = theme.color(TarviloColorToken::sage);
    scene.pillFill = theme.color(TarviloColorToken::cream);
    scene.status = QRectF(QPointF(scene.pill.left() + pillPaddingX + dotsWidth + pillSpacing,
                                  rowTop + (rowHeight - statusSize.height()) / 2),
                          statusSize);
    scene.statusColor = theme.color(TarviloColorToken::text);
    return scene;
}

// The children are created from back to front, since a later sibling is drawn over an earlier one:
// pattern, frame lines, logo, pill. The pill's constructor reads `motion_`, so that member has to
// be initialised before `pill_`.
OnboardingSplashView::OnboardingSplashView(MotionPreference& motion, QWidget* parent)
    : QWidget(parent), motion_(motion), pattern_(new TarviloKhatamPattern(this)), frames_(new Frames(*this)),
      logo_(new TarviloLogo(TarviloLogoStyle::onSage, logoHeight, true, this)), pill_(new Pill(*this)) {
    connect(&motion_, &MotionPreference::reducesMotionChanged, this, &OnboardingSplashView::motionChanged);
    place();
}

OnboardingSplashView::~OnboardingSplashView() {
    stopPulse();
}

QWidget* OnboardingSplashView::statusPill() const {
    return pill_;
}

QString OnboardingSplashView::statusText() {
    return qtTrId("onboarding.splash.status");
}

// Measured in the font the pill paints with; the two must stay the same or the text no longer fits
// its rectangle. Both sides are rounded up, so a width of 99.2 becomes 100 and the text is not
// cut.
QSizeF OnboardingSplashView::statusSize() const {
    const QFontMetricsF metrics(TarviloTextStyle(TarviloTextStyle::bodyStrong).format().font);
    return {std::ceil(metrics.horizontalAdvance(statusText())), std::ceil(metrics.height())};
}

// Reduce motion comes first, so the dots read steady even if pulses still exist. A pulse object
// exists from startPulse() on but may still be waiting out its delay; until it runs, its dot stays
// at the dim value the pulse begins with, and nothing jumps at the start.
std::array<qreal, 3> OnboardingSplashView::dotOpacities() const {
    std::array<qreal, 3> opacities{};
    for (std::size_t i = 0; i < opacities.size(); ++i) {
        if (motion_.reducesMotion()) {
            opacities[i] = dotSteadyOpacity;
        } else if (dots_[i] && dots_[i]->state() == QAbstractAnimation::Running) {
            opacities[i] = dots_[i]->currentValue().toReal();
        } else {
            opacities[i] = dotDimOpacity;
        }
    }
    return opacities;
}

OnboardingSplashView::Scene OnboardingSplashView::scene() const {
    return layout(size(), logo_->sizeHint(), statusSize(), TarviloTheme::of(this), dotOpacities());
}

// Child widgets sit on whole pixels, so the logo's and the pill's rectangles are widened to the
// next whole ones, which cuts nothing off.
void OnboardingSplashView::place() {
    const Scene current = scene();
    pattern_->setGeometry(rect());
    frames_->setGeometry(rect());
    logo_->setGeometry(current.logo.toAlignedRect());
    pill_->setGeometry(current.pill.toAlignedRect());
}

void OnboardingSplashView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), scene().fill);
}

void OnboardingSplashView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void OnboardingSplashView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show starts the pulse. The flag is set even when reduce motion keeps
    // startPulse() from doing anything, so that motionChanged() knows it may start the dots later.
    if (!dotsLit_) {
        dotsLit_ = true;
        startPulse();
    }
}

// Before the first show `dotsLit_` is false and no pulse starts here; showEvent() does that. The
// repaint at the end is needed because without running pulses no value change would redraw the
// dots.
void OnboardingSplashView::motionChanged() {
    OnboardingAccessibility::markText(*pill_, !motion_.reducesMotion());
    if (motion_.reducesMotion()) {
        stopPulse();
    } else if (dotsLit_) {
        startPulse();
    }
    pill_->update();
}

void OnboardingSplashView::startPulse() {
    if (motion_.reducesMotion()) {
        return;
    }
    for (std::size_t i = 0; i < dots_.size(); ++i) {
        // A dot that already has its pulse keeps it, so a repeated call neither restarts nor
        // doubles an animation.
        if (dots_[i]) {
            continue;
        }
        // One fade up and one back down per cycle, for as long as the splash shows.
        auto* pulse = new DotPulse(this);
        pulse->setStartValue(dotDimOpacity);
        pulse->setEndValue(dotLitOpacity);
        // The duration covers the way up and the way back, 2 x 600 = 1200 ms, as DotPulse splits
        // it in halves.
        pulse->setDuration(2 * dotPulseMs);
        pulse->setLoopCount(-1);
        connect(pulse, &QVariantAnimation::valueChanged, pill_, qOverload<>(&QWidget::update));
        dots_[i] = pulse;
        // The starts are 0, 200 and 400 ms away, which makes the wave. The pulse is the timer's
        // context object: if stopPulse() deletes it during the wait, the start is dropped and the
        // captured pointer is not used.
        QTimer::singleShot(int(i) * dotDelayStepMs, pulse, [pulse] { pulse->start(); });
    }
}

// Deletes at once rather than only stopping, which also cancels starts still waiting, and leaves
// the slots null so that startPulse() fills them again.
void OnboardingSplashView::stopPulse() {
    for (QPointer<QVariantAnimation>& pulse : dots_) {
        delete pulse.data();
        pulse = nullptr;
    }
}

} // namespace tarvilo
