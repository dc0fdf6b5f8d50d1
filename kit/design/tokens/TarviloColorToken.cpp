/*
 * Holds the names and colours of the interface tokens in two tables that share the enum's order.
 * The name table has one string per token; the colour table repeats that order for each theme, so
 * hex() finds a colour by arithmetic alone. For example, ribbon is 21, and its dark colour is
 * entry 2 * 35 + 21 = 91. A new token therefore needs an enum case, a higher count, a name and a
 * colour in all three runs, at the same position.
 */
#include "design/tokens/TarviloColorToken.h"

#include "design/tokens/RawValueTable.h"

namespace tarvilo {

namespace {

// The array size rejects a surplus name, but a missing one compiles and leaves a null pointer at
// the end.
constexpr RawValueTable<TarviloColorToken, TarviloColorToken::count> kColorTokenRawValues{{
    "desk",      "paper",   "paper-raised", "cream",     "band",        "frame",       "gold",
    "ink-quran", "text",    "text-muted",   "border",    "border-soft", "sage",        "sage-ink",
    "sage-soft", "on-sage", "yellow",       "on-yellow", "hl-word",     "hl-ayah",     "hl-play-ayah",
    "ribbon",    "toolbar", "on-toolbar",   "night",     "tj-izhar",    "tj-idgham",   "tj-ikhfa",
    "tj-iqlab",  "tj-mim",  "tj-ghunnah",   "tj-mad",    "tj-qalqalah", "tj-alif-lam", "tj-lainnya",
}};

} // namespace

// clang-format off
const std::uint32_t TarviloColorToken::table[3 * count] = {
    // light
    0xE8E4DB, 0xFDF8EA, 0xFFFDF6, 0xF6F3EA, 0xD9E3CF, 0x7A5A2E, 0xB08D57,
    0x141210, 0x1C1A16, 0x6F6A60, 0xE2D9C4, 0xEDE5D3, 0x5E7B64, 0x3A5240,
    0xEEF3EC, 0xF6F3EA, 0xFCD53B, 0x1C1A16, 0xF3D88A, 0xEFE3BF, 0xE9EFE2,
    0x9A3B2E, 0x1E1C18, 0xF4EFE4, 0x24302A, 0x0B7285, 0x7A4FD0, 0x15803D,
    0x7C2D12, 0xAE5C09, 0xBE185D, 0xC0362C, 0x1D4ED8, 0x57534E, 0x78716C,
    // sepia
    0xE3D8C2, 0xF5E9CF, 0xFBF3E0, 0xF1E6CF, 0xE4D5B0, 0x7A5A2E, 0xA88650,
    0x2A2016, 0x2A2016, 0x6E6048, 0xD9CBAA, 0xE6D9BC, 0x5E7B64, 0x3A5240,
    0xE8EAD8, 0xF6F3EA, 0xFCD53B, 0x1C1A16, 0xEBCB78, 0xE8D6A8, 0xE3E3CC,
    0x9A3B2E, 0x1E1C18, 0xF4EFE4, 0x24302A, 0x0B7285, 0x784DCC, 0x147839,
    0x7C2D12, 0x9E5408, 0xBE185D, 0xBE352C, 0x1D4ED8, 0x57534E, 0x6D6762,
    // dark
    0x0E100F, 0x1A1C1B, 0x222524, 0x2A2E2C, 0x222A25, 0x8C7448, 0x8C7448,
    0xE6E1D6, 0xE8E4DA, 0x9EA19F, 0x2E3230, 0x262A28, 0x5E7B64, 0x9FC2A5,
    0x25332B, 0xF6F3EA, 0xFCD53B, 0x1C1A16, 0x5C4A1E, 0x3A3424, 0x2C3A33,
    0xB5513F, 0x0B0C0B, 0xF4EFE4, 0x24302A, 0x4FC3D6, 0xB79CF0, 0x4ADE80,
    0xF0A07A, 0xF2A64E, 0xF472B6, 0xF28B82, 0x7FA6FF, 0xB5B0AA, 0xA39E98,
};
// clang-format on

const std::vector<TarviloColorToken>& TarviloColorToken::allCases() {
    // Built on the first call and kept until exit, so callers may hold the reference.
    return kColorTokenRawValues.allCases();
}

std::optional<TarviloColorToken> TarviloColorToken::fromRawValue(const QString& rawValue) {
    return kColorTokenRawValues.fromRawValue(rawValue);
}

QString TarviloColorToken::rawValue() const {
    return kColorTokenRawValues.rawValue(*this);
}

} // namespace tarvilo
