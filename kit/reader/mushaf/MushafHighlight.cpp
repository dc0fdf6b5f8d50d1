/*
 * Picks a colour token for a word by testing the highlight state in a fixed order, where the first
 * match returns. Each method compares the word's ayah with the selected one before anything else,
 * so a selection overrides recitation throughout. An unset optional equals no key or id, so an
 * unset field matches no word.
 */
#include "reader/mushaf/MushafHighlight.h"

#include "data/mushaf/MushafModels.h"

namespace tarvilo {

const MushafHighlight MushafHighlight::none{};

std::optional<TarviloColorToken> MushafHighlight::token(const MushafWord& word) const {
    const MushafAyahKey ayah(word);
    if (selectedAyah == ayah) {
        return TarviloColorToken::hlAyah;
    }
    if (currentWordId == word.id) {
        return TarviloColorToken::hlWord;
    }
    if (playingAyah == ayah) {
        return TarviloColorToken::hlPlayAyah;
    }
    return std::nullopt;
}

std::optional<TarviloColorToken> MushafHighlight::ayahBandToken(const MushafWord& word) const {
    const MushafAyahKey ayah(word);
    if (selectedAyah == ayah) {
        return TarviloColorToken::hlAyah;
    }
    if (playingAyah == ayah) {
        return TarviloColorToken::hlPlayAyah;
    }
    return std::nullopt;
}

std::optional<TarviloColorToken> MushafHighlight::wordBoxToken(const MushafWord& word) const {
    if (selectedAyah == MushafAyahKey(word)) {
        return std::nullopt;
    }
    if (currentWordId == word.id) {
        return TarviloColorToken::hlWord;
    }
    return std::nullopt;
}

// With no current word the inequality also holds, so words outside the selection keep their
// colours.
bool MushafHighlight::showsTajweedColors(const MushafWord& word) const {
    if (selectedAyah == MushafAyahKey(word)) {
        return true;
    }
    return currentWordId != word.id;
}

} // namespace tarvilo
