#pragma once

#include "reader/tajweed/MushafTajweedLayer.h"
#include "reader/tajweed/TajweedFontRegistry.h"

#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <vector>

namespace tarvilo::test {

/// The tajweed font of the page tests: Debian's Amiri Quran (fonts-hosny-amiri) copied under the tajweed
/// font's file name and registered with the process's registrar, the one the page scene draws through.
/// Registered once for the whole run: Amiri Quran is a system family too, and taking its application copy
/// out of Qt's font database again leaves the families registered afterwards unresolvable (page fonts then
/// draw in a fallback face).
class TajweedTestFont {
public:
    TajweedTestFont() = default;

    /// False when Amiri Quran is not installed (tests then skip).
    bool isAvailable() const;
    /// A layer over `words` in this font; rule names are the classes' raw values.
    std::shared_ptr<const MushafTajweedLayer> layer(const std::vector<TajweedWord>& words,
                                                    std::optional<qint64> pinnedHoverWordId = std::nullopt,
                                                    Qt::LayoutDirection direction = Qt::LeftToRight) const;

    /// The process's registry of the copy.
    static TajweedFontRegistry& registry();
};

/// "ٱلرَّحْمَٰنِ" with three coloured spans (hamzat wasl, solar lam, a madd) for word `id` of ayah
/// `surah:ayah`; with `spans` false the word has none.
TajweedWord colouredWord(qint64 id, qint64 surah, qint64 ayah, qint64 position, bool spans = true);

} // namespace tarvilo::test
