#pragma once

class QWidget;

namespace tarvilo {

/// How the onboarding screens present themselves to assistive technologies beyond Qt's defaults: a step's
/// title as a heading, and painted texts (the splash's status pill, the reciter notice) as one piece of text
/// each, the pill as changing by itself while its dots move.
struct OnboardingAccessibility {
    /// Installs the interfaces (once per process; the screens call it when made).
    static void install();

    /// A heading named by its accessible name.
    static void markHeading(QWidget& widget);
    /// A text named by its accessible name; `live` reports it as animated.
    static void markText(QWidget& widget, bool live = false);
};

} // namespace tarvilo
