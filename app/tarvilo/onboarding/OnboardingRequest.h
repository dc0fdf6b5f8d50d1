#pragma once

#include <QObject>
#include <functional>

namespace tarvilo {

/// What a main window offers the replay command while its onboarding overlay is hidden: showing the
/// onboarding steps again. Published under `focusKey` in the window's focused values.
class OnboardingRequest : public QObject {
    Q_OBJECT

public:
    static constexpr const char* focusKey = "onboardingRequest";

    explicit OnboardingRequest(std::function<void()> replay, QObject* parent = nullptr)
        : QObject(parent), replay_(std::move(replay)) {}

    void replay() const {
        if (replay_) {
            replay_();
        }
    }

private:
    std::function<void()> replay_;
};

} // namespace tarvilo
