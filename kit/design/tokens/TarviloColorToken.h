#pragma once

#include "design/TarviloThemeID.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tarvilo {

/// One of the 35 named colours of the interface. Each token has one opaque sRGB colour per theme, held as
/// 0xRRGGBB in a 32-bit value. Use it like an enumeration (`TarviloColorToken::sageInk`, `switch`, `==`).
class TarviloColorToken {
public:
    enum Value : unsigned char {
        desk,
        paper,
        paperRaised,
        cream,
        band,
        frame,
        gold,
        inkQuran,
        text,
        textMuted,
        border,
        borderSoft,
        sage,
        sageInk,
        sageSoft,
        onSage,
        yellow,
        onYellow,
        hlWord,
        hlAyah,
        hlPlayAyah,
        ribbon,
        toolbar,
        onToolbar,
        night,
        tjIzhar,
        tjIdgham,
        tjIkhfa,
        tjIqlab,
        tjMim,
        tjGhunnah,
        tjMad,
        tjQalqalah,
        tjAlifLam,
        tjLainnya
    };
    static constexpr std::size_t count = 35;

    constexpr TarviloColorToken(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }
    constexpr std::size_t index() const { return value_; }

    /// Every token, in table order.
    static const std::vector<TarviloColorToken>& allCases();
    /// The token whose raw value (lower-case, hyphenated) equals `rawValue` exactly, else none.
    static std::optional<TarviloColorToken> fromRawValue(const QString& rawValue);
    QString rawValue() const;

    /// The colour of the token in `theme` as 0xRRGGBB: a constant-time read of the colour table.
    std::uint32_t hex(TarviloThemeID theme) const { return table[theme.index() * count + index()]; }

private:
    /// Theme-major: the light run, then sepia, then dark, each in token order.
    static const std::uint32_t table[3 * count];

    Value value_;
};

inline std::size_t qHash(TarviloColorToken token, std::size_t seed = 0) noexcept {
    return token.index() ^ seed;
}

} // namespace tarvilo
