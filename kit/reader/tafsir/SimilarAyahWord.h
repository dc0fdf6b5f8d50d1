#pragma once

#include <QString>

namespace tarvilo {

/// One word of a similar ayah, marked when it belongs to the part that matches the studied ayah.
struct SimilarAyahWord {
    /// As the mushaf store writes it.
    QString text;
    bool isMatch = false;

    bool operator==(const SimilarAyahWord&) const = default;
};

} // namespace tarvilo
