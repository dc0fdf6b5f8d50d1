#pragma once

#include "design/tokens/TarviloColorToken.h"
#include "reader/navigation/MushafAyahKey.h"

#include <optional>

namespace tarvilo {

struct MushafWord;

/// The highlight state of a page: the word being recited, the selected ayah and the ayah being recited; it
/// chooses the colour token of each word's background, each ayah's band and the box around the current word.
/// A plain value that its owner replaces as a whole.
struct MushafHighlight {
    std::optional<qint64> currentWordId;
    std::optional<MushafAyahKey> selectedAyah;
    std::optional<MushafAyahKey> playingAyah;

    /// Nothing highlighted.
    static const MushafHighlight none;

    bool operator==(const MushafHighlight&) const = default;

    /// The word's background: the selected ayah first, then the current word, then the playing ayah.
    std::optional<TarviloColorToken> token(const MushafWord& word) const;
    /// The band behind the word's ayah: selected, else playing; the current word plays no part.
    std::optional<TarviloColorToken> ayahBandToken(const MushafWord& word) const;
    /// The box around the current word; a selected ayah shows none.
    std::optional<TarviloColorToken> wordBoxToken(const MushafWord& word) const;
    /// Whether a tajweed word keeps its colours: false only for the current word outside the selected ayah.
    bool showsTajweedColors(const MushafWord& word) const;
};

} // namespace tarvilo
