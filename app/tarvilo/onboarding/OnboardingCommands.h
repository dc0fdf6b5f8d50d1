#pragma once

#include "navigation/FocusedCommand.h"

#include <QObject>

namespace tarvilo {

/// The Help menu's command that shows the focused main window's onboarding steps again
/// ("onboarding.menu.replay", no shortcut); enabled only while that window publishes an onboarding request,
/// that is while its overlay is hidden.
class OnboardingCommands : public QObject {
    Q_OBJECT

public:
    explicit OnboardingCommands(FocusedScene& scene, QObject* parent = nullptr);
    ~OnboardingCommands() override;

    FocusedCommand& replay() { return replay_; }
    QAction* action() const { return replay_.action(); }

private:
    FocusedCommand replay_;
};

} // namespace tarvilo
