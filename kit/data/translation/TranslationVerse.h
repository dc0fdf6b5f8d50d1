#pragma once

#include <QString>

namespace tarvilo {

/// One translated verse.
struct TranslationVerse {
    qint64 sura = 0;
    qint64 aya = 0;
    /// The translated text, which may hold footnote markers such as "[1]".
    QString text;
    /// The footnotes of the verse as one text; empty when it has none.
    QString footnotes;

    bool operator==(const TranslationVerse&) const = default;
};

} // namespace tarvilo
