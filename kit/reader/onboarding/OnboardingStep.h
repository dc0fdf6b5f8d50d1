#pragma once

#include <optional>
#include <vector>

namespace tarvilo {

/// One of the onboarding's three steps. Use it like an enumeration (`OnboardingStep::translation`, `switch`,
/// `==`). Its raw value is the step number the user sees.
class OnboardingStep {
public:
    enum Value { mushaf = 1, translation = 2, qari = 3 };

    /// The number of steps.
    static constexpr int count = 3;

    constexpr OnboardingStep(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    /// mushaf, translation, qari.
    static const std::vector<OnboardingStep>& allCases();
    /// 1 to 3.
    constexpr int rawValue() const { return value_; }
    constexpr int number() const { return value_; }
    /// The step numbered `rawValue`; none outside 1 to 3.
    static std::optional<OnboardingStep> fromRawValue(int rawValue);

private:
    Value value_;
};

} // namespace tarvilo
