#pragma once

#include "platform/UserDefaults.h"

#include <QString>
#include <memory>

namespace tarvilo {

/// Whether onboarding has been finished once, kept across launches as a plain Boolean under one key of the
/// user defaults (not a JSON record). A settings file hands a stored Boolean back as text after a restart,
/// so a Boolean true or exactly the text "true" reads as completed; an absent key or anything else (other
/// texts, numbers, bytes) does not. Reading never writes.
class OnboardingStore {
public:
    static constexpr const char* defaultKey = "onboarding.completed.v1";

    explicit OnboardingStore(std::shared_ptr<UserDefaults> defaults, QString key = QLatin1String(defaultKey));

    const std::shared_ptr<UserDefaults>& defaults() const { return defaults_; }
    const QString& key() const { return key_; }

    bool isCompleted() const;
    /// Stores true under the key.
    void markCompleted();
    /// Removes the key; onboarding then reads as not completed.
    void reset();

private:
    std::shared_ptr<UserDefaults> defaults_;
    QString key_;
};

} // namespace tarvilo
