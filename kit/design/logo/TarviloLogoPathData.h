#pragma once

#include <vector>

namespace tarvilo {

/// The outline of the brand mark as a flat run of path records in a design space 2094.1 wide and 1458.2 high
/// (y grows downwards). Each record starts with an opcode followed by its operands:
/// 0 move to (x, y); 1 line to (x, y); 2 quadratic curve to (x, y) with control (cx, cy); 3 cubic curve to
/// (x, y) with controls (c1x, c1y), (c2x, c2y); any other opcode closes the current subpath.
struct TarviloLogoPathData {
    static constexpr double designWidth = 2094.1;
    static constexpr double designHeight = 1458.2;

    /// The records, built once per process.
    static const std::vector<double>& commands();
};

} // namespace tarvilo
