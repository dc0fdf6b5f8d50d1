#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace tarvilo {

/// Tells Arabic script from other text, so that each run of a mixed text can get its own font and direction.
class ArabicScript {
public:
    /// A run of text, Arabic or not.
    struct Segment {
        QString text;
        bool isArabic = false;
        bool operator==(const Segment&) const = default;
    };

    /// True when any code point of `character` (one grapheme cluster) lies in the Arabic blocks: U+0600–06FF,
    /// U+0750–077F, U+0870–08FF, U+FB50–FDFF or U+FE70–FEFF.
    static bool isArabic(QStringView character);

    /// Splits `text` into runs of Arabic and other text, walking grapheme clusters. White space between two
    /// Arabic characters stays in the Arabic run; white space after an Arabic run opens the next run, or,
    /// at the end of the text, becomes a segment of its own marked Arabic. Never returns an empty segment;
    /// the segments joined give back `text`.
    static std::vector<Segment> segments(const QString& text);
};

} // namespace tarvilo
