#pragma once

#include "navigation/FocusedScene.h"

#include <QAction>
#include <QKeySequence>
#include <QObject>
#include <functional>

namespace tarvilo {

/// One menu command that acts on a value of the focused main window: its QAction is enabled exactly while the
/// focused scene publishes a value under the command's key, and triggering it runs the command on that value.
/// The same action goes into the menu bar and is added to every main window, so its shortcut also works while
/// a window hides its menu bar.
class FocusedCommand : public QObject {
    Q_OBJECT

public:
    using Perform = std::function<void(QObject& value)>;

    /// `title` is already localized.
    FocusedCommand(FocusedScene& scene, QString key, const QString& title, const QKeySequence& shortcut,
                   Perform perform, QObject* parent = nullptr);
    ~FocusedCommand() override;

    QAction* action() const { return action_; }
    const QString& key() const { return key_; }

    /// Adds the action to a main window, so the shortcut works there without a menu bar.
    void addTo(QWidget* window) const;

    /// Runs the command on the focused value; false (and nothing run) without one.
    bool perform();

private:
    void update();

    FocusedScene& scene_;
    QString key_;
    Perform perform_;
    QAction* action_;
};

} // namespace tarvilo
