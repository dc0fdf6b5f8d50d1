#pragma once

#include "reader/navigation/PageRange.h"

#include <QStringList>
#include <optional>

namespace tarvilo {

/// What the bubble above the page slider shows while scrubbing.
struct PageSliderPreview {
    /// The page or spread the thumb points at.
    PageRange pages;
    /// The Latin names of the surahs on those pages, in table order; empty without a table of contents.
    QStringList surahNames;
    /// The juz in which the first of those pages lies.
    std::optional<qint64> juz;

    bool operator==(const PageSliderPreview&) const = default;
};

} // namespace tarvilo
