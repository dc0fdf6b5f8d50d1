/*
 * Keeps the completed flag in the user defaults and reads it on each call, without a copy of its
 * own, so a change made elsewhere under the key shows at once.
 */
#include "reader/onboarding/OnboardingStore.h"

namespace tarvilo {

OnboardingStore::OnboardingStore(std::shared_ptr<UserDefaults> defaults, QString key)
    : defaults_(std::move(defaults)), key_(std::move(key)) {}

bool OnboardingStore::isCompleted() const {
    const std::optional<QVariant> stored = defaults_->value(key_);
    if (!stored) {
        return false;
    }
    if (stored->typeId() == QMetaType::Bool) {
        return stored->toBool();
    }
    // The comparison is exact: "True" or "1" reads as not completed.
    return stored->typeId() == QMetaType::QString && stored->toString() == QLatin1String("true");
}

void OnboardingStore::markCompleted() {
    defaults_->setValue(key_, true);
}

void OnboardingStore::reset() {
    defaults_->removeValue(key_);
}

} // namespace tarvilo
