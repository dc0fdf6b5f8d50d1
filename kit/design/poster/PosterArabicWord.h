#pragma once

#include <QString>

namespace tarvilo {

/// One Arabic word as it is drawn outside the mushaf page (posters, snippets, widgets): its glyph text, set
/// in the page font registered under `fontName`, and the word's Unicode text, which assistive technologies
/// read and which tells pause signs apart.
struct PosterArabicWord {
    /// The mushaf word's glyph code text.
    QString glyph;
    /// The PostScript name of the word's page font (from the page-font registry).
    QString fontName;
    /// The mushaf word's Unicode text.
    QString spokenText;

    bool operator==(const PosterArabicWord&) const = default;
};

} // namespace tarvilo
