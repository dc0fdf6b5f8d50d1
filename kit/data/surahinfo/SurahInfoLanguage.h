#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace tarvilo {

/// The two languages of surah introductions. Use it like an enumeration (`SurahInfoLanguage::english`,
/// `switch`, `==`, as a hash key).
class SurahInfoLanguage {
public:
    enum Value { indonesian, english };

    constexpr SurahInfoLanguage(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    /// indonesian, english.
    static const std::vector<SurahInfoLanguage>& allCases();

    /// "id" or "en".
    QString rawValue() const;
    /// The language whose raw value equals `rawValue` exactly, else none.
    static std::optional<SurahInfoLanguage> fromRawValue(const QString& rawValue);
    /// Indonesian for the interface language "id", English for every other one.
    static SurahInfoLanguage preferred(const QString& uiLanguage);

private:
    Value value_;
};

inline size_t qHash(SurahInfoLanguage language, size_t seed = 0) noexcept {
    return std::hash<int>()(static_cast<int>(static_cast<SurahInfoLanguage::Value>(language))) ^ seed;
}

} // namespace tarvilo

template <> struct std::hash<tarvilo::SurahInfoLanguage> {
    size_t operator()(tarvilo::SurahInfoLanguage language) const noexcept { return tarvilo::qHash(language); }
};
