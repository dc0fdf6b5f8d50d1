#pragma once

#include "host/SnapshotEntry.h"
#include "reader/widget/WidgetContent.h"

#include <QPoint>
#include <QUrl>
#include <QWidget>
#include <functional>

class QMenu;

namespace tarvilo {

class WidgetContentView;

/// One desktop widget: a frameless window of its family's size in the desktop layer, showing its content
/// (the surface colour, and the content inset on every edge) in the snapshot's theme or the desktop's
/// appearance. Dragging moves it (through the window system where it can); a click that does not move opens
/// the widget's link; its context menu adds another widget, changes its size or removes it. The host that
/// owns it acts on the requests.
class WidgetFrame : public QWidget {
    Q_OBJECT
public:
    /// Opens a widget's URL.
    using LinkOpener = std::function<void(const QUrl&)>;
    /// What a widget draws for an entry in a desktop appearance.
    using ContentFactory = std::function<WidgetContent(WidgetKind kind, WidgetFamily family, const SnapshotEntry& entry,
                                                       TarviloColorScheme colorScheme)>;

    WidgetFrame(WidgetKind kind, WidgetFamily family, LinkOpener openLink, ContentFactory makeContent,
                QWidget* parent = nullptr);

    WidgetKind kind() const { return kind_; }
    WidgetFamily family() const { return family_; }
    const SnapshotEntry& entry() const { return entry_; }
    /// What the widget draws now.
    const WidgetContent& content() const { return content_; }
    WidgetContentView* view() const { return view_; }

    /// Draws `entry` in the desktop's appearance.
    void setEntry(const SnapshotEntry& entry, bool prefersDark);
    /// Resizes the widget to `family`, keeping its position.
    void setFamily(WidgetFamily family);

    /// The context menu: "add" with every widget (a submenu of its sizes where it has several, its
    /// description as the tooltip), this widget's sizes with the present one checked, and "remove". Owned by
    /// the caller.
    QMenu* makeMenu(QWidget* parent);

Q_SIGNALS:
    void addRequested(WidgetKind kind, WidgetFamily family);
    void familyRequested(WidgetFamily family);
    void removeRequested();
    /// The window moved to `position`.
    void moved(QPoint position);

protected:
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
    WidgetContent content_;
    WidgetContentView* view_;

    bool pressed_ = false;
    bool dragging_ = false;
    /// True while the window system moves the window.
    bool systemMove_ = false;
    QPoint pressGlobal_;
    QPoint pressPosition_;
};

} // namespace tarvilo
