#pragma once

#include <QString>

namespace tarvilo {

/// One translated verse.
struct TranslationVerse {
    qint64 sura = 0;
    qint64 aya = 0;
    /// The translated text, which may hold footnote markers: "[1]", or a number and ")" written inline
    /// ("Kursi-Nya96)").
    QString text;
    /// The footnotes of the verse as one text; empty when it has none.
    QString footnotes;

    bool operator==(const TranslationVerse&) const = default;

    /// The text as the reader shows and copies it: without its inline footnote numbers when the verse has
    /// no footnote text for them to point to, else `text` as it stands.
    QString shownText() const;
};

} // namespace tarvilo
