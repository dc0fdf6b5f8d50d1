#pragma once

#include "navigation/FocusedValues.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace tarvilo {

/// Which main window's focused values the menu commands act on: those of the active window, when it is a main
/// window that attached its registry; none while another window (the settings window, say) or no window of
/// the application is active. Lives on the GUI thread; the application owns one.
class FocusedScene : public QObject {
    Q_OBJECT

public:
    explicit FocusedScene(QObject* parent = nullptr);
    ~FocusedScene() override;

    /// Registers a main window with its registry; both are watched, and forgotten when destroyed.
    void attach(QWidget* window, FocusedValues* values);

    /// The registry of the active main window; null when none is active.
    FocusedValues* active() const { return active_; }
    /// The value under `key` in the active main window; null without one.
    QObject* value(const QString& key) const { return active_ ? active_->value(key) : nullptr; }
    template <typename T> T* value(const QString& key) const { return qobject_cast<T*>(value(key)); }

    /// Reads the application's active window again; called on every activation change of an attached
    /// window and of the application's focus window.
    void refresh();

Q_SIGNALS:
    /// Another window became the focused scene, or a value of the focused scene changed.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Scene {
        QPointer<QWidget> window;
        QPointer<FocusedValues> values;
    };

    void setActive(FocusedValues* values);

    std::vector<Scene> scenes_;
    QPointer<FocusedValues> active_;
    QMetaObject::Connection activeWatch_;
};

} // namespace tarvilo
