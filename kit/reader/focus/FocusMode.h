#pragma once

#include <QObject>

namespace tarvilo {

/// The distraction-free reading state of one window: while it is on, the readers hide their surrounding
/// controls. Not persisted; every window starts with it off. Lives on the main thread and signals only
/// real changes.
class FocusMode : public QObject {
    Q_OBJECT

public:
    explicit FocusMode(bool isActive = false, QObject* parent = nullptr);

    bool isActive() const { return active_; }
    void setActive(bool active);
    void enter() { setActive(true); }
    void exit() { setActive(false); }
    void toggle() { setActive(!active_); }

Q_SIGNALS:
    void isActiveChanged();

private:
    bool active_ = false;
};

} // namespace tarvilo
