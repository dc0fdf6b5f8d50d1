#pragma once

#include "data/library/AyahNoteLink.h"

#include <QString>
#include <vector>

namespace tarvilo {

/// The one cleaning of a note's text, tags and links before they are stored, and the one folding under
/// which notes, tags and queries are compared. Pure functions, safe on any thread.
class AyahNoteNormalizer {
public:
    AyahNoteNormalizer() = delete;

    /// The search key: case, diacritics (combining marks, Arabic harakat included) and width folded,
    /// independent of the locale.
    static QString fold(const QString& text);
    /// White space and line ends removed from both ends; nothing inside changes.
    static QString text(const QString& text);
    /// Each tag trimmed; blank tags dropped; of tags with the same folded key only the first spelling
    /// stays, in first-seen order.
    static std::vector<QString> tags(const std::vector<QString>& tags);
    /// Links in order without the note's own ayah and without repeats.
    static std::vector<AyahNoteLink> links(const std::vector<AyahNoteLink>& links, qint64 surah, qint64 ayah);
};

} // namespace tarvilo
