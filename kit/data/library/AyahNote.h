#pragma once

#include "data/library/AyahNoteLink.h"

#include <QString>
#include <vector>

namespace tarvilo {

/// The note of one ayah (an ayah has at most one). Identified by `id`.
struct AyahNote {
    /// The row id in the library database.
    qint64 id = 0;
    qint64 surah = 0;
    qint64 ayah = 0;
    /// Trimmed; may be empty when the note has tags or links.
    QString text;
    /// Normalised, in the user's order.
    std::vector<QString> tags;
    /// Normalised, in the user's order.
    std::vector<AyahNoteLink> links;
    /// First save, seconds since 1970.
    double createdAt = 0;
    /// Last save, seconds since 1970.
    double updatedAt = 0;

    bool operator==(const AyahNote&) const = default;
};

} // namespace tarvilo
