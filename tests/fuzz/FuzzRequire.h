#pragma once

#include <cstdio>
#include <cstdlib>

namespace tarvilo::fuzz {

/// Stops the fuzzer, naming `what`, when something that must hold whatever the input does not.
inline void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

} // namespace tarvilo::fuzz
