#pragma once

#include "host/SnapshotProvider.h"

#include <QObject>
#include <QTimer>

namespace tarvilo {

/// The entry the widgets show now. Holds the provider's current timeline and, on a coarse repeating timer,
/// compares the wall clock with the next entry's date, so a suspended machine or a changed clock never keeps
/// yesterday's ayah: the entry whose date has come is shown; after the last entry's day the timeline is built
/// again when its policy is `atEnd`; a moment before the first entry (the clock set back) builds it again too.
/// `reload()` builds it on a snapshot change. GUI thread only.
class WidgetTimelineModel : public QObject {
    Q_OBJECT
public:
    /// How often the clock is compared.
    static constexpr int checkIntervalMs = 20 * 1000;

    /// Builds the first timeline from `provider` and starts the timer.
    explicit WidgetTimelineModel(SnapshotProvider provider, QObject* parent = nullptr);

    const SnapshotTimeline& timeline() const { return timeline_; }
    const SnapshotEntry& entry() const { return timeline_.entries.at(current_); }

    /// Builds the timeline anew from the snapshot as it is now.
    void reload();
    /// Compares the clock with the timeline: shows the entry whose date has come, or builds a new timeline.
    void check();

Q_SIGNALS:
    /// The shown entry changed (another day, or another snapshot).
    void entryChanged();

private:
    /// The last entry whose date has come; none when the first one is still ahead.
    std::optional<std::size_t> entryAt(const QDateTime& now) const;
    void show(std::size_t index, const SnapshotEntry& previous);

    SnapshotProvider provider_;
    SnapshotTimeline timeline_;
    std::size_t current_ = 0;
    QTimer timer_;
};

} // namespace tarvilo
