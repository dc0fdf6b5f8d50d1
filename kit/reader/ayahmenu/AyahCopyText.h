#pragma once

#include "data/translation/TranslationVerse.h"

#include <QString>

namespace tarvilo {

/// The clipboard text of an ayah and the records it is made of.
class AyahCopyText {
public:
    AyahCopyText() = delete;

    /// One translated verse with the line that credits its source.
    struct Translation {
        TranslationVerse verse;
        /// The installed translation's attribution line.
        QString attribution;

        bool operator==(const Translation&) const = default;
    };
};

} // namespace tarvilo
