#pragma once

#include "data/mushaf/MushafModels.h"
#include "design/tokens/TarviloColorToken.h"
#include "reader/ayah/AyahWordFonts.h"
#include "reader/mushaf/MushafHighlight.h"

#include <QString>

#include <optional>
#include <vector>

namespace tarvilo {

/// An ayah's Arabic text as highlighted runs: plain Uthmani text, or glyph codes in the per-page fonts.
/// A word's background follows the highlight (selected ayah, else current word, else playing ayah); the space
/// between two words takes the band of the ayah before it only when the word after it has the same band, so
/// the current word's background never covers a space while a selected or playing ayah is one band.
class AyahArabicText {
public:
    AyahArabicText() = delete;

    struct Run {
        QString text;
        std::optional<TarviloColorToken> token;
        bool operator==(const Run&) const = default;
    };

    struct GlyphRun {
        /// A glyph code in the page font, or a separator space.
        QString text;
        /// None for separators.
        std::optional<QString> fontName;
        std::optional<TarviloColorToken> token;
        bool operator==(const GlyphRun&) const = default;
    };

    /// One run per word, a one-space run between words.
    static std::vector<Run> runs(const std::vector<MushafWord>& words, const MushafHighlight& highlight);
    /// The words' texts joined by single spaces.
    static QString plainText(const std::vector<MushafWord>& words);
    /// One glyph run per entry, a one-space run between entries; none without entries or when any entry lacks
    /// a font (the caller then draws the plain runs).
    static std::optional<std::vector<GlyphRun>> glyphRuns(const std::vector<AyahWordFonts::Entry>& entries,
                                                          const MushafHighlight& highlight);
};

} // namespace tarvilo
