/*
 * Fades an overlay by driving one opacity value from an animation parented to that overlay. The
 * animation is found again by its object name, so no separate record of running fades exists. Each
 * value goes to the shadow effects gathered when the fade started, or to a temporary opacity
 * effect when there were none. Fading in leaves the overlay shown; fading out ends by deleting it.
 */
#include "pagereader/OverlayFade.h"

#include "design/tokens/TarviloShadowEffect.h"

#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>
#include <vector>

namespace tarvilo {

namespace {

/// The object name that marks an overlay's fade among its children.
constexpr const char* kOverlayFadeName = "tarvilo-overlay-fade";

/// The shadow effects that draw `overlay` and its descendants.
std::vector<QPointer<TarviloShadowEffect>> overlayShadows(const QWidget& overlay) {
    std::vector<QPointer<TarviloShadowEffect>> shadows;
    // The overlay's own shadow goes first, so `opacity` reads that one when it exists.
    if (auto* own = qobject_cast<TarviloShadowEffect*>(overlay.graphicsEffect())) {
        shadows.emplace_back(own);
    }
    for (const QWidget* child : overlay.findChildren<QWidget*>()) {
        if (auto* shadow = qobject_cast<TarviloShadowEffect*>(child->graphicsEffect())) {
            shadows.emplace_back(shadow);
        }
    }
    return shadows;
}

/// Draws `overlay` at `opacity` from now on: through its shadows, else through an opacity effect of its own,
/// which goes again at full opacity.
void setOverlayOpacity(QWidget& overlay, const std::vector<QPointer<TarviloShadowEffect>>& shadows,
                       qreal opacity) {
    if (!shadows.empty()) {
        for (const QPointer<TarviloShadowEffect>& shadow : shadows) {
            // A shadow destroyed during the fade leaves a null pointer here and is skipped.
            if (shadow) {
                shadow->setOpacity(opacity);
            }
        }
        return;
    }
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(overlay.graphicsEffect());
    if (opacity >= 1) {
        if (effect != nullptr) {
            // The widget owns its effect, so setting null also deletes it.
            overlay.setGraphicsEffect(nullptr);
        }
        return;
    }
    if (effect == nullptr) {
        effect = new QGraphicsOpacityEffect(&overlay);
        overlay.setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
}

/// Replaces any fade of `overlay` by one from its opacity now to `to`.
QVariantAnimation* startOverlayFade(QWidget& overlay, qreal from, qreal to) {
    // Deleting the old animation first keeps two fades from writing different opacities to the
    // same overlay.
    delete OverlayFade::running(overlay);
    const std::vector<QPointer<TarviloShadowEffect>> shadows = overlayShadows(overlay);
    setOverlayOpacity(overlay, shadows, from);
    auto* fade = new QVariantAnimation(&overlay);
    fade->setObjectName(QLatin1String(kOverlayFadeName));
    fade->setDuration(OverlayFade::durationMs);
    fade->setEasingCurve(OverlayFade::easing());
    fade->setStartValue(from);
    fade->setEndValue(to);
    // With the overlay as context object, the captured pointer is not used once the overlay is
    // destroyed.
    QObject::connect(fade, &QVariantAnimation::valueChanged, &overlay,
                     [overlay = &overlay, shadows](const QVariant& value) {
                         setOverlayOpacity(*overlay, shadows, value.toReal());
                     });
    return fade;
}

} // namespace

QEasingCurve OverlayFade::easing() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The curve starts at (0, 0); the last point is its end.
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

void OverlayFade::fadeIn(QWidget& overlay, bool animated) {
    if (!animated) {
        delete running(overlay);
        setOverlayOpacity(overlay, overlayShadows(overlay), 1);
        overlay.show();
        return;
    }
    // Opacity is already 0 before `show`, so the overlay does not flash at full strength first.
    QVariantAnimation* fade = startOverlayFade(overlay, 0, 1);
    overlay.show();
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void OverlayFade::fadeOutAndDelete(QWidget* overlay, bool animated) {
    if (overlay == nullptr) {
        return;
    }
    if (!animated || overlay->isHidden()) {
        // The caller's pointer dangles after this return.
        delete overlay;
        return;
    }
    overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    overlay->clearFocus();
    // The current opacity is read before the running fade is replaced: a fade in caught at 0.4
    // goes from 0.4 to 0, still over the full 250 ms.
    QVariantAnimation* fade = startOverlayFade(*overlay, opacity(*overlay), 0);
    // Deletion is deferred because the overlay is the parent of the animation emitting this
    // signal.
    QObject::connect(fade, &QVariantAnimation::finished, overlay, &QObject::deleteLater);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

QVariantAnimation* OverlayFade::running(const QWidget& overlay) {
    // Searching direct children only keeps a fade on a nested widget from being taken for this
    // one.
    return overlay.findChild<QVariantAnimation*>(QLatin1String(kOverlayFadeName), Qt::FindDirectChildrenOnly);
}

qreal OverlayFade::opacity(const QWidget& overlay) {
    const std::vector<QPointer<TarviloShadowEffect>> shadows = overlayShadows(overlay);
    if (!shadows.empty()) {
        return shadows.front()->opacity();
    }
    const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(overlay.graphicsEffect());
    return effect != nullptr ? effect->opacity() : 1.0;
}

} // namespace tarvilo
