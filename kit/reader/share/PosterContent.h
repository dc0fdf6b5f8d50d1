#pragma once

#include "data/translation/IndonesianTranslation.h"
#include "design/poster/PosterModel.h"
#include "reader/ayahmenu/AyahCopyText.h"
#include "reader/navigation/MushafAyahKey.h"
#include "reader/share/PosterWordSource.h"

#include <memory>
#include <optional>
#include <vector>

namespace tarvilo {

class MushafPageFontRegistry;
class MushafStore;
class TranslationStore;

/// What the poster of one ayah shows from the stores, gathered once: the ayah, its surah's simple name, its
/// glyph words with their pages (all or none) and the chosen translation with its footnotes.
struct PosterContent {
    MushafAyahKey ayah;
    QString surahName;
    std::vector<PosterWordSource> words;
    /// None when no translation is available.
    std::optional<AyahCopyText::Translation> translation;

    /// The content of `ayah`; none when the store has no such surah or ayah or fails. A content without
    /// words is still returned. Never throws.
    static std::optional<PosterContent> load(const MushafAyahKey& ayah, MushafStore& store,
                                             const std::shared_ptr<TranslationStore>& translations,
                                             IndonesianTranslation preferred);

    /// The full model for the given choices: the content's reference, words, translation and footnotes, no
    /// part label, the sizes of scale 1.
    PosterModel baseModel(PosterFormat format, PosterBackground background, const PosterElements& elements,
                          const std::vector<PosterArabicWord>& arabic, const PosterLabels& labels) const;

    std::vector<qint64> fontPages() const { return tarvilo::fontPages(words); }
    std::optional<std::vector<PosterArabicWord>> arabicWords(MushafPageFontRegistry& fonts) const {
        return tarvilo::arabicWords(words, fonts);
    }

    bool operator==(const PosterContent&) const = default;
};

} // namespace tarvilo
