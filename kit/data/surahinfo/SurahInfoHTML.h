#pragma once

#include "data/surahinfo/SurahInfoBlock.h"

#include <QString>
#include <vector>

namespace tarvilo {

/// A small, tolerant reader of the HTML fragments of surah introductions and HTML tafsir. It knows a few
/// block tags (p, div, blockquote, h1-h6, ul, ol, li, br) and the bold and italic tags; every other tag is
/// ignored with its attributes while its text is kept as plain text, so nothing in a fragment can link,
/// load or run anything. Malformed markup degrades to text; the parser never fails, and its work grows
/// linearly with the fragment. Pure; callable from any thread.
class SurahInfoHTML {
public:
    SurahInfoHTML() = delete;

    static std::vector<SurahInfoBlock> parse(const QString& html);
};

} // namespace tarvilo
