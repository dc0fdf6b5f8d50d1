#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace tarvilo {

/// Marks the matching words of a search hit for display.
class SearchHighlight {
public:
    SearchHighlight() = delete;

    struct Word {
        QString word;
        bool isMatch = false;

        bool operator==(const Word&) const = default;
    };

    /// A UTF-16 range [start, end) of a text, ready for text formats.
    struct Range {
        qsizetype start = 0;
        qsizetype end = 0;

        bool operator==(const Range&) const = default;
    };

    /// The text's words (split at spaces, no empty ones), each marked when its loose Arabic key is non-empty
    /// and holds one of the (loose) tokens.
    static std::vector<Word> arabicWords(const QString& text, const std::vector<QString>& tokens);
    /// Every occurrence of every token in the text, compared without regard to case and diacritics (no
    /// locale), sorted by start (ties keep the token order); overlapping ranges are not merged.
    static std::vector<Range> translationRanges(const QString& text, const std::vector<QString>& tokens);
};

} // namespace tarvilo
