#pragma once

#include "design/TarviloTheme.h"
#include "reader/ReadingTheme.h"

#include <optional>

namespace tarvilo {

/// Which design theme a desktop widget is drawn in, and each widget's background token.
namespace WidgetTheme {

inline constexpr TarviloColorToken continueSurface = TarviloColorToken::paper;
inline constexpr TarviloColorToken dailySurface = TarviloColorToken::cream;
inline constexpr TarviloColorToken khatamSurface = TarviloColorToken::sageSoft;

/// Sepia and dark are imposed; a light theme, or none, follows the system colour scheme.
TarviloTheme resolve(std::optional<ReadingTheme> theme, TarviloColorScheme colorScheme);

} // namespace WidgetTheme

} // namespace tarvilo
