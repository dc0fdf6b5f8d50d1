#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QAbstractScrollArea;
class QWidget;

namespace tarvilo {

/// Tells rows inside a scroll area when they come into its visible rectangle and when they leave it, so a
/// row can take what it needs to draw (fonts, loaded content) only while it can be seen.
///
/// A row counts as shown while the scroll area is visible, the row is visible and its rectangle overlaps the
/// area's viewport. Every scroll, resize, move, show or hide re-checks the rows, and a row hears only real
/// changes: `changed(true)` when it comes into view, `changed(false)` when it leaves. A row that is deleted
/// is forgotten without a call; when the RowAppearance goes, it tells nothing either. Lives on the GUI
/// thread.
class RowAppearance : public QObject {
    Q_OBJECT
public:
    /// Follows the rows of `area`; owned by `area`.
    explicit RowAppearance(QAbstractScrollArea& area);

    /// Starts following `row` (a descendant of the area's viewport) and tells it at once when it is shown.
    void watch(QWidget& row, std::function<void(bool shown)> changed);
    /// Stops following `row`, without a call.
    void unwatch(const QWidget& row);

    /// Re-checks every row now.
    void refresh();

    /// Whether `row` counts as shown now.
    bool isShown(const QWidget& row) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Watched {
        QPointer<QWidget> row;
        std::function<void(bool)> changed;
        bool shown = false;
    };

    void scheduleRefresh();

    QAbstractScrollArea& area_;
    std::vector<Watched> rows_;
    bool refreshPending_ = false;
};

} // namespace tarvilo
