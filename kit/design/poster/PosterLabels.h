#pragma once

#include <QString>

namespace tarvilo {

/// The fixed texts of a poster, supplied by its caller.
struct PosterLabels {
    /// The heading at the top left.
    QString quranLabel;
    /// The product name beside the footer's logo.
    QString brandName;
    /// The bare host name at the footer's right end.
    QString brandURL;
    /// What assistive technologies read for the whole poster.
    QString accessibilityLabel;

    bool operator==(const PosterLabels&) const = default;
};

} // namespace tarvilo
