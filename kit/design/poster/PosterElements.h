#pragma once

namespace tarvilo {

/// Which parts of a poster are wanted. Any combination is a value; the editor decides which it allows.
struct PosterElements {
    bool showsArabic = true;
    bool showsTranslation = true;
    bool showsReference = true;

    /// One of the three switches, named for the editor's toggles.
    using Member = bool PosterElements::*;

    bool operator==(const PosterElements&) const = default;
};

} // namespace tarvilo
