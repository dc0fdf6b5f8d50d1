#pragma once

#include "integrations/WidgetSnapshotInput.h"
#include "reader/widget/WidgetSnapshot.h"
#include "reader/widget/WidgetSnapshotFile.h"

#include <QDateTime>
#include <QTimeZone>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tarvilo {

class WidgetTimelines;

/// The application's one writer of the widget snapshot: builds it from a window's reading state, writes the
/// file only when its bytes change and then asks the widgets to reload. The fourteen-day pick of daily ayahs
/// is kept and reused until the day, the data generation or the installed translation changes, since every
/// committed page publishes. Main thread only; nothing it meets is reported.
class WidgetSnapshotPublisher {
public:
    using Clock = std::function<QDateTime()>;
    using Calendar = std::function<QTimeZone()>;

    /// `file` none (no container) publishes nothing. `timelines` must outlive the publisher.
    WidgetSnapshotPublisher(std::optional<WidgetSnapshotFile> file, WidgetTimelines& timelines,
                            Clock now = &QDateTime::currentDateTime, Calendar calendar = &QTimeZone::systemTimeZone);
    virtual ~WidgetSnapshotPublisher() = default;

    WidgetSnapshotPublisher(const WidgetSnapshotPublisher&) = delete;
    WidgetSnapshotPublisher& operator=(const WidgetSnapshotPublisher&) = delete;

    /// The file in the application group's container inside `dataFolder` (the user's XDG data folder), or none
    /// when the container does not resolve.
    static std::optional<WidgetSnapshotFile> applicationFile(const QString& dataFolder);

    /// Builds and writes the snapshot; true when the file was written and the reload requested.
    virtual bool publish(const WidgetSnapshotInput& input);

    /// The snapshot `input` makes now.
    WidgetSnapshot snapshot(const WidgetSnapshotInput& input);

    const std::optional<WidgetSnapshotFile>& file() const { return file_; }

private:
    std::vector<WidgetSnapshot::DailyAyah> dailyAyahs(const WidgetSnapshotInput& input);
    /// The page count of `store`, 0 when asking fails.
    qint64 totalPages(const std::shared_ptr<MushafStore>& store);

    std::optional<WidgetSnapshotFile> file_;
    WidgetTimelines& timelines_;
    Clock now_;
    Calendar calendar_;
    std::optional<std::pair<QString, std::vector<WidgetSnapshot::DailyAyah>>> dailyCache_;
    /// The page count of the store last asked, kept while that store lives: counting an edition's pages
    /// scans its page layout, and an open edition's pages never change. A failed count is not kept.
    std::weak_ptr<MushafStore> countedStore_;
    qint64 countedPages_ = 0;
};

} // namespace tarvilo
