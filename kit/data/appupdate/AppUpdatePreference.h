#pragma once

#include "platform/UserDefaults.h"

#include <memory>

namespace tarvilo {

/// The user's switch for the daily update check, a plain Boolean under "appUpdate.autoCheck".
class AppUpdatePreference {
public:
    static constexpr const char* key = "appUpdate.autoCheck";

    explicit AppUpdatePreference(std::shared_ptr<UserDefaults> defaults) : defaults_(std::move(defaults)) {}

    /// The stored Boolean (also as the text "true" or "false", the form an INI file gives back); true when
    /// nothing is stored or the value is anything else.
    bool isAutoCheckEnabled() const;
    void setAutoCheckEnabled(bool enabled);

    const std::shared_ptr<UserDefaults>& defaults() const { return defaults_; }

private:
    std::shared_ptr<UserDefaults> defaults_;
};

} // namespace tarvilo
