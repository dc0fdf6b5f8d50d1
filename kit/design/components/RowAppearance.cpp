/*
 * Keeps a list of rows with their last known state and calls a row back when that state flips.
 * Scroll bar changes run refresh() directly, while events seen by the filter go through
 * scheduleRefresh(), which folds a burst of them into one later refresh(). That method compares
 * isShown() with each stored flag, and makes the calls only after all flags are updated.
 */
#include "design/components/RowAppearance.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>
#include <QTimer>

namespace tarvilo {

RowAppearance::RowAppearance(QAbstractScrollArea& area) : QObject(&area), area_(area) {
    area_.installEventFilter(this);
    // The viewport is filtered as well as the area because it can change size alone, for example
    // when a scroll bar appears.
    area_.viewport()->installEventFilter(this);
    connect(area_.verticalScrollBar(), &QScrollBar::valueChanged, this, &RowAppearance::refresh);
    connect(area_.horizontalScrollBar(), &QScrollBar::valueChanged, this, &RowAppearance::refresh);
}

void RowAppearance::watch(QWidget& row, std::function<void(bool)> changed) {
    // Dropping an earlier entry makes a second watch of the same row replace its callback. The new
    // entry starts as not shown, so a visible row is told again.
    unwatch(row);
    row.installEventFilter(this);
    rows_.push_back({&row, std::move(changed), false});
    refresh();
}

void RowAppearance::unwatch(const QWidget& row) {
    std::erase_if(rows_, [&row](const Watched& watched) { return watched.row == &row; });
}

bool RowAppearance::isShown(const QWidget& row) const {
    if (!area_.isVisible() || !row.isVisible()) {
        return false;
    }
    QWidget* viewport = area_.viewport();
    // mapTo needs the viewport to be an ancestor of the row, so this check must come first.
    if (!viewport->isAncestorOf(&row)) {
        return false;
    }
    const QRect inViewport(row.mapTo(viewport, QPoint(0, 0)), row.size());
    return inViewport.intersects(viewport->rect());
}

void RowAppearance::refresh() {
    // Clearing the flag turns a timer that is still waiting into a no-op, and lets events raised
    // by the callbacks schedule a new check.
    refreshPending_ = false;
    std::erase_if(rows_, [](const Watched& watched) { return watched.row.isNull(); });
    // A call may change the rows (a row re-laid out, another watched): work on a copy of who to tell.
    std::vector<std::pair<QPointer<QWidget>, bool>> changes;
    for (Watched& watched : rows_) {
        const bool shown = isShown(*watched.row);
        if (shown != watched.shown) {
            // The flag is stored before any callback runs, so a nested refresh() does not announce
            // the same change twice.
            watched.shown = shown;
            changes.emplace_back(watched.row, shown);
        }
    }
    for (const auto& [row, shown] : changes) {
        if (row.isNull()) {
            continue;
        }
        // Looked up again because an earlier callback may have unwatched the row or replaced its
        // entry.
        const auto found =
            std::find_if(rows_.begin(), rows_.end(),
                         [&changedRow = row](const Watched& watched) { return watched.row == changedRow; });
        if (found != rows_.end() && found->changed) {
            // The callback may remove its own entry through unwatch(), which would destroy the
            // function while it runs, so a copy is called.
            const std::function<void(bool)> changed = found->changed;
            changed(shown);
        }
    }
}

void RowAppearance::scheduleRefresh() {
    if (refreshPending_) {
        return;
    }
    refreshPending_ = true;
    // A zero timer fires once control is back in the event loop. With this as its context, it is
    // dropped if the object goes first.
    QTimer::singleShot(0, this, [this] {
        if (refreshPending_) {
            refresh();
        }
    });
}

bool RowAppearance::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::LayoutRequest:
        // Geometry settles in several steps; one check once it has.
        scheduleRefresh();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tarvilo
