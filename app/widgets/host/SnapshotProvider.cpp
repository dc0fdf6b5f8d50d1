/*
 * Builds entries from three injected functions that supply the snapshot, the moment and the time
 * zone. A timeline request calls each of them once and uses those results for all its entries, so
 * they agree on snapshot and zone even if the clock passes midnight meanwhile.
 */
#include "host/SnapshotProvider.h"

#include "reader/widget/TarviloAppGroup.h"
#include "reader/widget/WidgetDay.h"
#include "reader/widget/WidgetSnapshotFile.h"

namespace tarvilo {

namespace {

/// Today and at most thirteen further days.
constexpr qint64 kFollowingDays = 13;

} // namespace

std::optional<WidgetSnapshot> SnapshotProvider::readSnapshot() {
    const std::optional<WidgetSnapshotFile> file = TarviloAppGroup::snapshotFile(TarviloAppGroup::mainBundle());
    return file ? file->read() : std::nullopt;
}

SnapshotProvider::SnapshotProvider(SnapshotSource source, Clock now, TimeZoneSource timeZone)
    : source_(std::move(source)), now_(std::move(now)), timeZone_(std::move(timeZone)) {}

QTimeZone SnapshotProvider::calendar() const { return WidgetDay::calendar(timeZone_()); }

SnapshotEntry SnapshotProvider::entry(const QDateTime& at, std::optional<WidgetSnapshot> snapshot) const {
    return {at, WidgetDay::key(at, calendar()), std::move(snapshot)};
}

SnapshotEntry SnapshotProvider::placeholder() const { return entry(now_(), std::nullopt); }

SnapshotEntry SnapshotProvider::getSnapshot() const { return entry(now_(), source_()); }

SnapshotTimeline SnapshotProvider::getTimeline() const {
    const std::optional<WidgetSnapshot> snapshot = source_();
    const QTimeZone zone = calendar();
    const QDateTime now = now_();
    SnapshotTimeline timeline;
    timeline.entries.push_back({now, WidgetDay::key(now, zone), snapshot});
    const QString today = timeline.entries.front().day;
    // The date is taken in the same zone as the day keys, since now may carry another one: 23:30
    // UTC is already the next day at UTC+3, and the offsets must count from there.
    const QDate todayDate = now.toTimeZone(zone).date();
    // Without a snapshot the loop is skipped, which leaves the entry for now alone.
    for (qint64 offset = 1; offset <= kFollowingDays && snapshot; ++offset) {
        // Calendar days, so a daylight-saving change still lands on the day's own midnight (or the first
        // moment of a day whose midnight is skipped).
        const QDate date = todayDate.addDays(offset);
        const QDateTime start = date.isValid() ? date.startOfDay(zone) : QDateTime();
        if (!start.isValid()) {
            break;
        }
        const QString day = WidgetDay::key(start, zone);
        // Keys are compared as strings, so this relies on their sorting in date order. The first
        // day without an ayah ends the timeline, even if a later day has one.
        if (day <= today || !snapshot->dailyAyah(day)) {
            break;
        }
        timeline.entries.push_back({start, day, snapshot});
    }
    timeline.policy = snapshot ? SnapshotTimeline::ReloadPolicy::atEnd : SnapshotTimeline::ReloadPolicy::never;
    return timeline;
}

} // namespace tarvilo
