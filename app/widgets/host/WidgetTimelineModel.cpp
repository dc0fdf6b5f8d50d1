/*
 * Decides which entry of the provider's timeline is current, looking again at each timer tick. A
 * tick either moves to the entry whose date has come or rebuilds the timeline; both end in show(),
 * which sets the index and signals only when the drawn content differs.
 */
#include "host/WidgetTimelineModel.h"

namespace tarvilo {

// timeline_ is built from provider_, so provider_ has to stay declared before it.
WidgetTimelineModel::WidgetTimelineModel(SnapshotProvider provider, QObject* parent)
    : QObject(parent), provider_(std::move(provider)), timeline_(provider_.getTimeline()) {
    timer_.setInterval(checkIntervalMs);
    timer_.setTimerType(Qt::VeryCoarseTimer);
    connect(&timer_, &QTimer::timeout, this, &WidgetTimelineModel::check);
    timer_.start();
}

std::optional<std::size_t> WidgetTimelineModel::entryAt(const QDateTime& now) const {
    std::optional<std::size_t> found;
    for (std::size_t index = 0; index < timeline_.entries.size(); ++index) {
        if (timeline_.entries[index].date <= now) {
            found = index;
        }
    }
    return found;
}

void WidgetTimelineModel::reload() {
    // A copy, because entry() refers into the timeline that the next line replaces.
    const SnapshotEntry previous = entry();
    timeline_ = provider_.getTimeline();
    show(0, previous);
}

void WidgetTimelineModel::check() {
    const QDateTime now = provider_.clock()();
    const std::optional<std::size_t> index = entryAt(now);
    if (!index) {
        reload();
        return;
    }
    if (timeline_.policy == SnapshotTimeline::ReloadPolicy::atEnd) {
        const SnapshotEntry& last = timeline_.entries.back();
        const QDate lastDay = last.date.toTimeZone(provider_.calendar()).date();
        // A last entry on 3 May ends at the start of 4 May in the calendar's time zone;
        // startOfDay() also copes with a midnight skipped by a clock change.
        const QDateTime end = lastDay.addDays(1).startOfDay(provider_.calendar());
        if (end.isValid() && now >= end) {
            reload();
            return;
        }
    }
    show(*index, entry());
}

void WidgetTimelineModel::show(std::size_t index, const SnapshotEntry& previous) {
    current_ = index;
    const SnapshotEntry& now = entry();
    // The present entry's moment changes with every build; what the widgets draw is its day and snapshot.
    if (now.day != previous.day || now.snapshot != previous.snapshot) {
        Q_EMIT entryChanged();
    }
}

} // namespace tarvilo
