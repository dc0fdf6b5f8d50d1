#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace tarvilo {

/// The interface-language override the settings window offers, in its order: follow the system, or one of
/// the three interface languages.
class LanguageChoice {
public:
    enum Value { system, indonesian, english, arabic };

    constexpr LanguageChoice(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    static const std::vector<LanguageChoice>& allCases();

    /// "system", "id", "en" or "ar".
    QString rawValue() const;
    /// The choice whose raw value is exactly `raw`; none otherwise.
    static std::optional<LanguageChoice> fromRawValue(const QString& raw);

    /// The language the override names; none for `system`, which writes no override.
    std::optional<QString> language() const;

private:
    Value value_;
};

} // namespace tarvilo
