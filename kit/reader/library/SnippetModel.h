#pragma once

#include "design/poster/PosterArabicWord.h"
#include "reader/navigation/MushafAyahKey.h"

#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

namespace tarvilo {

class MushafPageFontRegistry;
class MushafStore;

/// What one ayah snippet on screen draws: the drawable words of its ayah, loaded once and reused, with the
/// pages of their fonts held in the registry while they are in use, so those fonts are not evicted.
///
/// The words are reused only while the ayah, the store and the registry are the same objects as at the
/// load; anything else releases the held pages in the registry that holds them and loads again. So a
/// snippet moved to another edition's store and registry (an edition switch) leaves no hold behind. GUI
/// thread only; not observable.
class SnippetModel {
public:
    SnippetModel() = default;
    ~SnippetModel();
    SnippetModel(const SnippetModel&) = delete;
    SnippetModel& operator=(const SnippetModel&) = delete;

    /// The drawable words of `ayah` (its first eight words without the last one); none when the store fails,
    /// the ayah gives fewer than two words, or a page has no font. A success holds the words' pages in
    /// `fonts` until `release`.
    std::optional<std::vector<PosterArabicWord>> words(const MushafAyahKey& ayah,
                                                      const std::shared_ptr<MushafStore>& store,
                                                      const std::shared_ptr<MushafPageFontRegistry>& fonts);
    /// Releases the held pages in the registry that holds them, and forgets the words.
    void release();

    const std::optional<MushafAyahKey>& loadedKey() const { return loadedKey_; }
    const std::optional<std::vector<PosterArabicWord>>& cached() const { return cached_; }
    const std::vector<qint64>& heldPages() const { return heldPages_; }

private:
    std::optional<MushafAyahKey> loadedKey_;
    std::weak_ptr<MushafStore> loadedStore_;
    std::weak_ptr<MushafPageFontRegistry> heldIn_;
    std::optional<std::vector<PosterArabicWord>> cached_;
    std::vector<qint64> heldPages_;
};

} // namespace tarvilo
