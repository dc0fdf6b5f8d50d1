#pragma once

#include "host/SnapshotTimeline.h"

#include <QDateTime>
#include <QTimeZone>
#include <functional>
#include <optional>

namespace tarvilo {

/// Turns the widget snapshot into the widgets' timeline: an entry for the present moment, then one for each
/// following local midnight whose day has a daily ayah, so the daily widget changes its ayah at midnight.
/// Keeps nothing between requests: each one reads the snapshot anew.
class SnapshotProvider {
public:
    using SnapshotSource = std::function<std::optional<WidgetSnapshot>()>;
    using Clock = std::function<QDateTime()>;
    using TimeZoneSource = std::function<QTimeZone()>;

    /// The snapshot of this program's application group, or none (no container, no file, a file that is not
    /// a snapshot).
    static std::optional<WidgetSnapshot> readSnapshot();

    /// Reads with `source`, takes the moment from `now` and the day calendar from `timeZone`, asked anew for
    /// every request.
    explicit SnapshotProvider(SnapshotSource source = readSnapshot, Clock now = QDateTime::currentDateTime,
                              TimeZoneSource timeZone = QTimeZone::systemTimeZone);

    /// The entry for now without a snapshot; reads nothing.
    SnapshotEntry placeholder() const;
    /// The entry for now with the snapshot read now.
    SnapshotEntry getSnapshot() const;
    /// Today's entry and one for the start of each of the next thirteen days the snapshot has a daily ayah
    /// for, stopping at the first day it has none; `atEnd` with a snapshot, `never` without.
    SnapshotTimeline getTimeline() const;

    /// The entry of moment `at`, keyed by its day in the current calendar.
    SnapshotEntry entry(const QDateTime& at, std::optional<WidgetSnapshot> snapshot) const;

    const Clock& clock() const { return now_; }
    QTimeZone calendar() const;

private:
    SnapshotSource source_;
    Clock now_;
    TimeZoneSource timeZone_;
};

} // namespace tarvilo
