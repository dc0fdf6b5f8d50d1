#pragma once

#include "reader/widget/WidgetSnapshot.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace tarvilo {

/// One step of a widget timeline: what the widgets show from `date` on.
struct SnapshotEntry {
    /// The moment from which the entry is shown.
    QDateTime date;
    /// The day key of that moment.
    QString day;
    /// The same snapshot in every entry of one timeline; none without a readable snapshot.
    std::optional<WidgetSnapshot> snapshot;

    bool operator==(const SnapshotEntry&) const = default;

    /// The daily ayah of the entry's day, when the snapshot has one.
    std::optional<WidgetSnapshot::DailyAyah> dailyAyah() const {
        return snapshot ? snapshot->dailyAyah(day) : std::nullopt;
    }
};

} // namespace tarvilo
