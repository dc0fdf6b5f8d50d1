/*
 * Brings one window's reading position, the library and the preferred edition in line with the
 * current data generation. The step compares the generation it applied last with the model's
 * record of an edition switch, and from that decides whether to carry the place over or only take
 * the new page count.
 */
#include "WindowDataGeneration.h"

#include "mushafdata/MushafDataModel.h"
#include "reader/ReadingSettings.h"
#include "reader/library/BookmarkLibrary.h"
#include "reader/navigation/MushafEditionSwitch.h"
#include "reader/navigation/ReaderPosition.h"

namespace tarvilo {

void WindowDataGeneration::apply(MushafDataModel& data, ReaderPosition& position, ReadingSettings& settings,
                                 BookmarkLibrary* library) {
    const std::optional<MushafPageSource>& source = data.source();
    if (!source) {
        seenGeneration_ = data.generation();
        return;
    }
    if (library) {
        // A failed migration is logged by the library and tried again by the next generation.
        if (library->hasLegacyProgress()) {
            if (const std::optional<MushafPageAyahIndex> index = data.referencePageIndex()) {
                library->migrateLegacyProgress(*index);
            }
        }
        library->setPageIndex(data.pageIndex());
    }
    // Say the switch made generation 5 and the data is still at 5: a window that last applied 4 is
    // anchored, one at 3 or with none is not. A repeated call finds 5 already applied, so the
    // place is not moved twice.
    const std::optional<MushafEditionSwitchRecord>& record = data.lastSwitch();
    const bool anchors = record && record->from && record->generation == data.generation() &&
                         seenGeneration_ && *seenGeneration_ == record->generation - 1;
    if (anchors) {
        // The anchor is worked out while `position` still holds the pages of the edition being
        // left; after `switchEdition` they would belong to the new one.
        const std::optional<MushafAyahKey> anchor =
            MushafEditionSwitch::anchor(position.lastRead(), position.visiblePages(), *record->from);
        const qint64 page = MushafEditionSwitch::page(anchor, *source->store, position.page());
        position.switchEdition(page, source->pageCount);
        data.releaseSwitch(record->generation);
    } else {
        position.setPageCount(source->pageCount);
    }
    const MushafEdition active = MushafEdition::from(data.edition());
    if (settings.preferences().mushaf != active) {
        settings.update([active](ReadingPreferences& preferences) { preferences.mushaf = active; });
    }
    // Stored last, because the anchor test above needs the previous value.
    seenGeneration_ = data.generation();
}

} // namespace tarvilo
