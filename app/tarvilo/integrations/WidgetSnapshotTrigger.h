#pragma once

#include "integrations/WidgetSnapshotInput.h"

#include <QObject>
#include <optional>

namespace tarvilo {

class BookmarkLibrary;
class MushafDataModel;
class ReaderPosition;
class ReadingSettings;
class TableOfContentsModel;
class WidgetSnapshotPublisher;

/// Hands the desktop widgets' publisher one window's reading state whenever what the widgets show may have
/// changed: the last-read position, the library's read pages or khatam count, the reading theme or the
/// preferred translation. Only changes publish; the window's launch task calls `publish()` for the first
/// snapshot of each data generation. Nothing is published without a page source or before the window's table
/// of contents has loaded. The objects it is given must outlive it; GUI thread only.
class WidgetSnapshotTrigger : public QObject {
    Q_OBJECT
public:
    /// `library` null: no library (no read pages, khatam count 0).
    WidgetSnapshotTrigger(WidgetSnapshotPublisher& publisher, MushafDataModel& data, ReadingSettings& settings,
                          BookmarkLibrary* library, ReaderPosition& position, TableOfContentsModel& navigation,
                          QObject* parent = nullptr);

    /// The reading state now; none without a page source or loaded contents.
    std::optional<WidgetSnapshotInput> input() const;

    /// Publishes the reading state now, when there is one.
    void publish();

private:
    void preferencesChanged();

    WidgetSnapshotPublisher& publisher_;
    MushafDataModel& data_;
    ReadingSettings& settings_;
    BookmarkLibrary* library_;
    ReaderPosition& position_;
    TableOfContentsModel& navigation_;
    /// The preferences' theme and translation last seen, so that other preference changes publish nothing.
    ReadingTheme seenTheme_;
    IndonesianTranslation seenTranslation_;
};

} // namespace tarvilo
