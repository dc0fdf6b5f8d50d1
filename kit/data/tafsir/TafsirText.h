#pragma once

#include "data/surahinfo/SurahInfoBlock.h"
#include "data/tafsir/TafsirInfo.h"
#include "data/tafsir/TafsirModels.h"

#include <vector>

namespace tarvilo {

/// A tafsir text as blocks to draw, or as plain text.
class TafsirText {
public:
    TafsirText() = delete;

    /// html: the HTML parser's blocks; plain: one paragraph per non-empty trimmed line.
    static std::vector<SurahInfoBlock> blocks(const QString& text, TafsirTextFormat format);
    static std::vector<SurahInfoBlock> blocks(const TafsirPassage& passage, const TafsirInfo& info) {
        return blocks(passage.text, info.format);
    }
    /// The blocks' plain texts separated by an empty line.
    static QString plainText(const QString& text, TafsirTextFormat format);
};

} // namespace tarvilo
