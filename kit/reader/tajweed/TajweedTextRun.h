#pragma once

#include "design/tokens/TarviloColorToken.h"

#include <QString>
#include <optional>

namespace tarvilo {

/// One coloured run of tajweed text. `foreground` is absent only on the word separators of an ayah, which
/// take the surrounding text's colour; `background` is the highlight behind the run.
struct TajweedTextRun {
    QString text;
    std::optional<TarviloColorToken> foreground;
    std::optional<TarviloColorToken> background;

    bool operator==(const TajweedTextRun&) const = default;
};

} // namespace tarvilo
