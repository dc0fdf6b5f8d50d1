#pragma once

#include "design/components/RefBadge.h"
#include "reader/navigation/MushafAyahKey.h"

#include <QString>

namespace tarvilo {

/// One theme whose ayah range holds the studied ayah.
struct ThemeItem {
    QString title;
    /// The name of the studied ayah's surah.
    QString surahName;
    MushafAyahKey first;
    MushafAyahKey last;

    /// "surah:first-last", for example "2:1-7".
    QString id() const;
    /// The first to the last ayah number; a reversed stored range gives its first ayah alone.
    RefBadge::AyahRange ayahRange() const;

    bool operator==(const ThemeItem&) const = default;
};

} // namespace tarvilo
