#pragma once

namespace tarvilo::AudioModule {

/// The library's module name.
inline constexpr const char* name = "TarviloAudio";

} // namespace tarvilo::AudioModule
