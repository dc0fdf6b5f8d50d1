#pragma once

namespace tarvilo::DesignModule {

/// The library's module name.
inline constexpr const char* name = "TarviloDesign";

} // namespace tarvilo::DesignModule
