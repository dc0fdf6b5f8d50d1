#pragma once

#include "reader/ReadingPreferences.h"
#include "reader/navigation/LastReadPosition.h"
#include "reader/navigation/TableOfContents.h"

#include <memory>
#include <optional>
#include <set>

namespace tarvilo {

class MushafStore;
class TranslationStore;

/// The reading state of a window the desktop widgets show, gathered afresh for each publication.
struct WidgetSnapshotInput {
    /// The store of the active page source.
    std::shared_ptr<MushafStore> store;
    /// The store the daily ayahs' glyph words come from: the reference glyph source when there is one (it
    /// matches the fonts the widgets draw with), else `store`.
    std::shared_ptr<MushafStore> dailyStore;
    /// The active page source's translations; null without.
    std::shared_ptr<TranslationStore> translations;
    TableOfContents contents;
    /// The mushaf data model's generation.
    qint64 dataGeneration = 0;
    std::optional<LastReadPosition> lastRead;
    /// The bookmark library's read pages; empty without a library.
    std::set<qint64> readPages;
    /// Khatams completed; 0 without a library.
    qint64 khatamCount = 0;
    /// Their theme and translation are used.
    ReadingPreferences preferences;
};

} // namespace tarvilo
