#pragma once

#include <QEasingCurve>

class QVariantAnimation;
class QWidget;

namespace tarvilo {

/// The fade of a small control that the page reader lays over its pages (the ayah menu, the translation
/// card): it comes in from transparent and goes out to transparent over the reader's animation, an
/// ease-in-out of 0.25 s, or at once under reduce motion. A control fades through the shadow effects of its
/// raised surfaces (`TarviloShadowEffect`), which it draws through anyway; one without a shadow gets an
/// opacity effect for as long as it fades. Only the control is drawn through an effect, never the pages
/// beneath. A control on its way out takes no pointer and is deleted when the fade ends.
class OverlayFade {
public:
    OverlayFade() = delete;

    static constexpr int durationMs = 250;
    /// The reader's ease-in-out.
    static QEasingCurve easing();

    /// Shows `overlay`, fading it in when `animated`.
    static void fadeIn(QWidget& overlay, bool animated);
    /// Fades `overlay` out when `animated` and then deletes it; deletes it at once otherwise, and when it is
    /// not shown. A fade in still running is turned back from where it stands. Null does nothing.
    static void fadeOutAndDelete(QWidget* overlay, bool animated);

    /// The fade running on `overlay`; null when none runs.
    static QVariantAnimation* running(const QWidget& overlay);
    /// The opacity `overlay` is drawn with now: 1 when it does not fade.
    static qreal opacity(const QWidget& overlay);
};

} // namespace tarvilo
