#pragma once

namespace tarvilo::DataModule {

/// The data library's module name.
inline constexpr const char* name = "TarviloData";

} // namespace tarvilo::DataModule
