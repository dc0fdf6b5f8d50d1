#pragma once

#include <QJsonValue>
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace tarvilo {

/// The three Indonesian translations the reader supports. Use it like an enumeration
/// (`IndonesianTranslation::sabiq`, `switch`, `==`, as a hash key). The case order is the order of every
/// chooser and of the update checks.
class IndonesianTranslation {
public:
    enum Value { kemenag, sabiq, kompleksRajaFahd };

    constexpr IndonesianTranslation(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    /// kemenag, sabiq, kompleksRajaFahd.
    static const std::vector<IndonesianTranslation>& allCases();

    /// The translation's key at the translation service and in the translation database:
    /// "indonesian_affairs", "indonesian_sabiq" or "indonesian_complex".
    QString key() const;
    /// The raw value is the key (not the case name).
    QString rawValue() const { return key(); }
    /// The translation whose key equals `rawValue` exactly (case-sensitive, untrimmed), else none.
    static std::optional<IndonesianTranslation> fromRawValue(const QString& rawValue);

    /// The fixed display name, the same in every interface language (not a localization key).
    QString shortName() const;

    /// The JSON form: the raw value string.
    QJsonValue toJson() const { return rawValue(); }
    /// Decodes a JSON raw value string; another string or another JSON type is none.
    static std::optional<IndonesianTranslation> fromJson(const QJsonValue& value);

private:
    Value value_;
};

size_t qHash(IndonesianTranslation translation, size_t seed = 0) noexcept;

} // namespace tarvilo

template <> struct std::hash<tarvilo::IndonesianTranslation> {
    size_t operator()(tarvilo::IndonesianTranslation translation) const noexcept {
        return std::hash<int>()(
            static_cast<int>(static_cast<tarvilo::IndonesianTranslation::Value>(translation)));
    }
};
