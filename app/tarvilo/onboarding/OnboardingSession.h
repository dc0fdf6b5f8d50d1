#pragma once

#include "onboarding/OnboardingSplashTimer.h"
#include "reader/onboarding/OnboardingFlow.h"
#include "reader/onboarding/OnboardingStore.h"

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

namespace tarvilo {

class MushafDataModel;
class ReadingSettings;

/// One main window's onboarding: what its overlay shows (nothing, the splash or the steps), the steps' flow
/// and the completion flag. A window whose onboarding was finished once starts hidden, any other with the
/// splash; the splash gives way to the steps, with a fresh flow, once its wait is over. Finishing writes the
/// flow's choices into the reading preferences and sets the flag; a replay shows the steps again without the
/// splash.
///
/// The splash's wait runs exactly while the phase is `splash` and the window is open. Setting the phase or
/// the flow to its current value signals nothing. Lives on the GUI thread; the settings and the data model
/// outlive it.
class OnboardingSession : public QObject {
    Q_OBJECT

public:
    enum class Phase { hidden, splash, steps };

    /// How long the splash shows.
    static constexpr std::chrono::milliseconds splashDuration{1400};

    /// Starts `hidden` when the store reads completed, else `splash` with its wait running; the flow comes
    /// from the current preferences and available editions. Without a timer, a Qt timer is used.
    OnboardingSession(OnboardingStore store, ReadingSettings& settings, MushafDataModel& data,
                      std::unique_ptr<OnboardingSplashTimer> timer = nullptr, QObject* parent = nullptr);
    ~OnboardingSession() override;

    Phase phase() const { return phase_; }
    void setPhase(Phase phase);
    const OnboardingFlow& flow() const { return flow_; }
    void setFlow(const OnboardingFlow& flow);
    /// Changes the flow in place, then treats the result as an assignment.
    void updateFlow(const std::function<void(OnboardingFlow&)>& change);
    const OnboardingStore& store() const { return store_; }
    /// True while the splash's wait runs.
    bool isSplashWaiting() const { return timer_->isActive(); }

    /// A flow from the preferences and the available editions of this moment.
    OnboardingFlow freshFlow() const;

    /// Writes the flow's edition, translation and show-translation setting into the reading preferences
    /// (every other preference stays), sets the completion flag and hides the overlay.
    void finish();
    /// Shows the steps again with a fresh flow; the splash is not shown.
    void replay();
    /// The window closes: the splash's wait stops and nothing is left to run.
    void close();

Q_SIGNALS:
    void phaseChanged();
    void flowChanged();

private:
    void splashEnded();

    OnboardingStore store_;
    ReadingSettings& settings_;
    MushafDataModel& data_;
    std::unique_ptr<OnboardingSplashTimer> timer_;
    Phase phase_;
    OnboardingFlow flow_;
    bool closed_ = false;
};

} // namespace tarvilo
