#pragma once

#include <QJsonValue>
#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

namespace tarvilo {

/// The page display preference: one page, a two-page spread, or whichever fits the window. Use it like an
/// enumeration (`PageDisplayMode::automatic`, `switch`, `==`). Stored as its raw value.
class PageDisplayMode {
public:
    /// `double_` is the case whose raw value is "double" (the name itself is a C++ keyword).
    enum Value { automatic, single, double_ };

    constexpr PageDisplayMode(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    /// automatic, single, double: the order the reading menu offers them in.
    static const std::vector<PageDisplayMode>& allCases();
    /// "automatic", "single" or "double".
    QString rawValue() const;
    /// The mode whose raw value equals `rawValue` exactly (case-sensitive), else none.
    static std::optional<PageDisplayMode> fromRawValue(const QString& rawValue);
    QJsonValue toJson() const { return rawValue(); }
    /// A raw value string; anything else is none.
    static std::optional<PageDisplayMode> fromJson(const QJsonValue& value);

private:
    Value value_;
};

/// Hashes the raw value.
size_t qHash(PageDisplayMode mode, size_t seed = 0) noexcept;

} // namespace tarvilo
