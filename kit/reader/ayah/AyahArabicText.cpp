/*
 * Turns an ayah's words into runs that pair a text with a background token, either as plain text
 * or as glyph codes with their fonts. Both forms put a separator run between neighbouring words
 * and take its token from the same helper, so their highlighting agrees.
 */
#include "reader/ayah/AyahArabicText.h"

#include <QStringList>

namespace tarvilo {

namespace {

const QString separator = QStringLiteral(" ");

std::optional<TarviloColorToken> separatorToken(const MushafWord& before, const MushafWord& after,
                                                const MushafHighlight& highlight) {
    // Only the ayah band is asked for here, not the word's full token. Two words without a band
    // compare equal and give none, as do words whose bands differ.
    const std::optional<TarviloColorToken> band = highlight.ayahBandToken(before);
    return band == highlight.ayahBandToken(after) ? band : std::nullopt;
}

} // namespace

std::vector<AyahArabicText::Run> AyahArabicText::runs(const std::vector<MushafWord>& words,
                                                      const MushafHighlight& highlight) {
    std::vector<Run> runs;
    // n words need n - 1 separators, so 3 words make 5 runs. Without the check for empty, the
    // unsigned 0 * 2 - 1 would wrap to a huge size and reserve would throw.
    runs.reserve(words.empty() ? 0 : words.size() * 2 - 1);
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0) {
            runs.push_back(Run{separator, separatorToken(words[i - 1], words[i], highlight)});
        }
        runs.push_back(Run{words[i].text, highlight.token(words[i])});
    }
    return runs;
}

QString AyahArabicText::plainText(const std::vector<MushafWord>& words) {
    QStringList texts;
    texts.reserve(qsizetype(words.size()));
    for (const MushafWord& word : words) {
        texts.append(word.text);
    }
    return texts.join(separator);
}

std::optional<std::vector<AyahArabicText::GlyphRun>>
AyahArabicText::glyphRuns(const std::vector<AyahWordFonts::Entry>& entries, const MushafHighlight& highlight) {
    if (!AyahWordFonts::isFullyGlyphBased(entries)) {
        return std::nullopt;
    }
    std::vector<GlyphRun> runs;
    // This sum has no check of its own for an empty list; it depends on isFullyGlyphBased having
    // answered false for one.
    runs.reserve(entries.size() * 2 - 1);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) {
            runs.push_back(GlyphRun{separator, std::nullopt,
                                    separatorToken(entries[i - 1].word, entries[i].word, highlight)});
        }
        runs.push_back(GlyphRun{entries[i].word.glyphCode, entries[i].fontName, highlight.token(entries[i].word)});
    }
    return runs;
}

} // namespace tarvilo
