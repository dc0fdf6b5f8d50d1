#pragma once

#include <array>
#include <optional>

namespace tarvilo {

/// How often each ayah is recited.
enum class AyahRepeatMode { once = 0, three = 1, endless = 2 };

/// The cases in order.
inline constexpr std::array<AyahRepeatMode, 3> allAyahRepeatModes{AyahRepeatMode::once, AyahRepeatMode::three,
                                                                  AyahRepeatMode::endless};

/// Recitations of each ayah: 1, 3, or none for endless.
constexpr std::optional<int> count(AyahRepeatMode mode) {
    switch (mode) {
    case AyahRepeatMode::once:
        return 1;
    case AyahRepeatMode::three:
        return 3;
    case AyahRepeatMode::endless:
        return std::nullopt;
    }
    return 1;
}

/// once → three → endless → once.
constexpr AyahRepeatMode next(AyahRepeatMode mode) {
    switch (mode) {
    case AyahRepeatMode::once:
        return AyahRepeatMode::three;
    case AyahRepeatMode::three:
        return AyahRepeatMode::endless;
    case AyahRepeatMode::endless:
        return AyahRepeatMode::once;
    }
    return AyahRepeatMode::once;
}

} // namespace tarvilo
