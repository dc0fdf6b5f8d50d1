#pragma once

#include "host/SnapshotEntry.h"
#include "host/WidgetFrameScene.h"

#include <QPoint>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>

class QMenu;

namespace tarvilo {

/// One desktop widget: a frameless window of its family's size in the desktop layer that draws its content
/// over the surface colour, 12 points in from every edge. Dragging moves it (through the window system when
/// it can); a click that does not move opens the widget's link; its context menu adds another widget, changes
/// its size or removes it. The host that owns it acts on the requests.
class WidgetFrame : public QWidget {
    Q_OBJECT
public:
    /// Opens a widget's URL.
    using LinkOpener = std::function<void(const QUrl&)>;
    /// Makes the content of a widget for an entry, as a child of `parent`.
    using ContentFactory =
        std::function<QWidget*(WidgetKind kind, WidgetFamily family, const SnapshotEntry& entry, QWidget* parent)>;

    WidgetFrame(WidgetKind kind, WidgetFamily family, LinkOpener openLink, ContentFactory makeContent,
                QWidget* parent = nullptr);

    WidgetKind kind() const { return kind_; }
    WidgetFamily family() const { return family_; }
    const SnapshotEntry& entry() const { return entry_; }
    const WidgetFrameScene& scene() const { return scene_; }
    /// The content made for the present entry.
    QWidget* content() const { return content_; }

    /// Draws `entry` in the desktop's appearance `prefersDark`; builds the content anew.
    void setEntry(const SnapshotEntry& entry, bool prefersDark);
    /// Resizes the widget to `family`, keeping its position; builds the content anew.
    void setFamily(WidgetFamily family);

    /// The context menu: "add" with every widget (a submenu of families where it has several), the families
    /// of this widget with the present one checked, and "remove". Owned by the caller.
    QMenu* makeMenu(QWidget* parent);

Q_SIGNALS:
    void addRequested(WidgetKind kind, WidgetFamily family);
    void familyRequested(WidgetFamily family);
    void removeRequested();
    /// The window moved to `position`.
    void moved(QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void rebuild();

    WidgetKind kind_;
    WidgetFamily family_;
    LinkOpener openLink_;
    ContentFactory makeContent_;
    SnapshotEntry entry_;
    bool prefersDark_ = false;
    WidgetFrameScene scene_;
    QPointer<QWidget> content_;

    bool pressed_ = false;
    bool dragging_ = false;
    /// True while the window system moves the window.
    bool systemMove_ = false;
    QPoint pressGlobal_;
    QPoint pressPosition_;
};

} // namespace tarvilo
