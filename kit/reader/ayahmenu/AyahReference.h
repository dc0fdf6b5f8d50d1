#pragma once

#include "data/mushaf/MushafModels.h"
#include "reader/navigation/MushafAyahKey.h"

#include <QString>
#include <optional>

namespace tarvilo {

class MushafStore;

/// The reference text of an ayah that views print beside it.
class AyahReference {
public:
    AyahReference() = delete;

    /// "QS. <surah's Latin name>: <ayah>"; "<surah>:<ayah>" when the surah is missing or cannot be read.
    /// Never throws.
    static QString text(MushafAyahKey ayah, MushafStore& store) noexcept;
    /// The same text with the ayah's surah already read: none stands for a missing or unreadable one.
    static QString text(MushafAyahKey ayah, const std::optional<MushafSurah>& surah) noexcept;
};

} // namespace tarvilo
