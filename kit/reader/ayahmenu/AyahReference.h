#pragma once

#include "reader/navigation/MushafAyahKey.h"

#include <QString>

namespace tarvilo {

class MushafStore;

/// The reference text of an ayah that views print beside it.
class AyahReference {
public:
    AyahReference() = delete;

    /// "QS. <surah's Latin name>: <ayah>"; "<surah>:<ayah>" when the surah is missing or cannot be read.
    /// Never throws.
    static QString text(MushafAyahKey ayah, MushafStore& store) noexcept;
};

} // namespace tarvilo
