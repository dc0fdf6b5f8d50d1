#pragma once

#include <QString>

namespace tarvilo {

/// The already localized texts one mushaf page shows. Empty texts are drawn as empty text.
struct MushafPageLabels {
    /// The header's leading label: the juz name, empty when the page has no juz.
    QString juz;
    /// The footer label (Arabic-Indic digits) and the page's accessible name.
    QString pageNumber;
    /// Shown in the text block when the page font is unavailable.
    QString fontUnavailable;
    /// Put before the Arabic surah name inside a surah frame, with one space; nothing when empty.
    QString surahPrefix;
    /// The accessible name of a bookmark dot; an empty text hides the dots from accessibility.
    QString bookmarkedAyah;
    /// A format with one integer argument ("%1", the line number): the label of a covered line.
    QString coveredLine;
    /// A format with one text argument ("%1", the hint word), appended after one space when a hint word is
    /// shown; skipped when empty.
    QString coveredLineHint;
    /// The name of the accessibility action that reveals a covered line.
    QString revealLine;

    bool operator==(const MushafPageLabels&) const = default;
};

} // namespace tarvilo
