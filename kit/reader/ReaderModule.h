#pragma once

namespace tarvilo::ReaderModule {

/// The library's module name.
inline constexpr const char* name = "TarviloReader";

} // namespace tarvilo::ReaderModule
