#pragma once

#include "onboarding/OnboardingSession.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QMainWindow;
class QPropertyAnimation;

namespace tarvilo {

class FocusedValues;
class MotionPreference;
class MushafDataModel;
class MushafEditionDownloads;
class OnboardingRequest;
class OnboardingSplashView;
class OnboardingView;
class ReadingSettings;
class TarviloApp;

/// A main window's onboarding overlay. It lies over the window's content and toolbar, made with the window,
/// and shows the session's phase: nothing while hidden, else the splash or the steps, each fading in and out
/// over 0.25 s (at once under reduce motion), in the theme of the reading preferences. While it shows, the
/// content and the toolbar take no input, the content is hidden from assistive technologies and the window's
/// focused values are covered, so no menu command or shortcut reaches the content; while it is hidden, the
/// window offers the replay request to the Help menu's command. The flow follows the editions
/// whose data is available in every phase.
///
/// Lives on the GUI thread as a child of the window; the shared objects outlive it.
class OnboardingPresenter : public QWidget {
    Q_OBJECT

public:
    static constexpr int fadeMs = 250;

    /// The application's objects the overlay uses.
    struct Shared {
        ReadingSettings& settings;
        MushafDataModel& data;
        /// The optional edition's download model; null without one.
        MushafEditionDownloads* downloads = nullptr;
        MotionPreference& motion;
    };

    /// The overlay of `window` over `content` (its central widget) and `toolbar` (none without one), which
    /// publishes its request in `focused` (the window's values).
    OnboardingPresenter(Shared shared, std::unique_ptr<OnboardingSession> session, QMainWindow& window,
                        QWidget& content, QWidget* toolbar, FocusedValues& focused);
    /// The overlay of a main window of `app`, its session over the application's user defaults.
    static OnboardingPresenter* make(TarviloApp& app, QMainWindow& window, QWidget& content, QWidget* toolbar,
                                     FocusedValues& focused);
    ~OnboardingPresenter() override;

    OnboardingSession& session() const { return *session_; }
    /// The splash or the steps while they show (or fade out); null otherwise.
    OnboardingSplashView* splash() const;
    OnboardingView* steps() const;
    /// The request published while the phase is hidden.
    OnboardingRequest& request() const { return *request_; }
    /// The running fade of the shown screen; null when none runs.
    QPropertyAnimation* fade() const { return fade_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void phaseChanged();
    void present(QWidget* screen);
    void dismiss();
    void fadeOut(QWidget* screen, std::function<void()> done);
    void applyTheme();
    void place();
    void setContentBlocked(bool blocked);
    void publish();

    Shared shared_;
    std::unique_ptr<OnboardingSession> session_;
    QMainWindow& window_;
    QPointer<QWidget> content_;
    QPointer<QWidget> toolbar_;
    QPointer<FocusedValues> focused_;
    OnboardingRequest* request_;
    QPointer<QWidget> screen_;
    QPointer<QPropertyAnimation> fade_;
};

} // namespace tarvilo
