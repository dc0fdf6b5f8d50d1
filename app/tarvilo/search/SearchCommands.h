#pragma once

#include "navigation/FocusedCommand.h"

#include <QObject>

namespace tarvilo {

class SearchRequest;

/// The menu command that opens search in the focused main window: "search.menu" with Ctrl+K, enabled only
/// while the focused window publishes a search request. It follows the text-editing commands in the Edit
/// menu; its action is also added to every main window.
class SearchCommands : public QObject {
    Q_OBJECT

public:
    explicit SearchCommands(FocusedScene& scene, QObject* parent = nullptr);
    ~SearchCommands() override;

    /// The focused window's request; null when the focused scene publishes none.
    SearchRequest* request() const;

    FocusedCommand& open() { return open_; }
    QAction* action() const { return open_.action(); }

private:
    FocusedScene& scene_;
    FocusedCommand open_;
};

} // namespace tarvilo
