#pragma once

#include <QtGlobal>
#include <optional>

namespace tarvilo {

class BookmarkLibrary;
class MushafDataModel;
class ReaderPosition;
class ReadingSettings;

/// How one main window follows the shared mushaf data: the generation it applied last, and the step that
/// applies a new one to its reading position and to the reading preferences.
class WindowDataGeneration {
public:
    /// The data generation this window applied last; none until the first step.
    std::optional<qint64> seenGeneration() const { return seenGeneration_; }

    /// Applies the data model's current generation. Without a page source it only records the generation.
    /// With a library, read progress of an earlier version is first turned into read ayahs through the
    /// reference edition's pages, and the library is given the active edition's page index. A window that
    /// applied the generation just before an edition switch keeps its place: the anchor ayah of the edition
    /// left is looked up in the new one and the switch record is released; any other window takes the new
    /// page count. The preferred edition is then set to the one actually shown.
    void apply(MushafDataModel& data, ReaderPosition& position, ReadingSettings& settings,
               BookmarkLibrary* library = nullptr);

private:
    std::optional<qint64> seenGeneration_;
};

} // namespace tarvilo
