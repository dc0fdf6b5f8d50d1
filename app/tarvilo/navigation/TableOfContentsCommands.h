#pragma once

#include "navigation/FocusedCommand.h"

#include <QObject>

namespace tarvilo {

class TableOfContentsModel;

/// The menu command that opens and closes the table of contents of the focused main window: "toc.title" with
/// Ctrl+L, enabled only while the focused window publishes its table-of-contents model. It belongs in the
/// View menu; its action is also added to every main window.
class TableOfContentsCommands : public QObject {
    Q_OBJECT

public:
    explicit TableOfContentsCommands(FocusedScene& scene, QObject* parent = nullptr);
    ~TableOfContentsCommands() override;

    /// The focused window's model; null when the focused scene publishes none.
    TableOfContentsModel* navigation() const;

    FocusedCommand& toggle() { return toggle_; }
    QAction* action() const { return toggle_.action(); }

private:
    FocusedScene& scene_;
    FocusedCommand toggle_;
};

} // namespace tarvilo
