#pragma once

#include <QtGlobal>
#include <optional>
#include <set>

namespace tarvilo {

/// The memorization cover of one page as the page view draws it.
struct MushafLineCover {
    /// Line numbers drawn covered.
    std::set<qint64> hiddenLines;
    /// Whether a covered line keeps its first word visible.
    bool showsFirstWordHint = true;

    bool operator==(const MushafLineCover&) const = default;

    bool isHidden(qint64 line) const { return hiddenLines.contains(line); }
    /// The word left visible on a covered line of `wordCount` words: the first, when the hint is on and the
    /// line has at least two words; none otherwise (a one-word line is covered whole).
    std::optional<int> hintWordIndex(int wordCount) const {
        return showsFirstWordHint && wordCount >= 2 ? std::optional<int>(0) : std::nullopt;
    }
};

} // namespace tarvilo
