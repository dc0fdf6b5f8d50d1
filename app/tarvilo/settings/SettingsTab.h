#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace tarvilo {

/// The tabs of the settings window, in the order of its tab bar.
class SettingsTab {
public:
    enum Value { general, downloads, sources, about };

    constexpr SettingsTab(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    static const std::vector<SettingsTab>& allCases();
    /// "general", "downloads", "sources" or "about".
    QString rawValue() const;
    /// The tab whose raw value is exactly `raw`, else none.
    static std::optional<SettingsTab> fromRawValue(const QString& raw);
    /// The catalogue key of the tab's label in the tab bar.
    const char* labelKey() const;

private:
    Value value_;
};

} // namespace tarvilo
