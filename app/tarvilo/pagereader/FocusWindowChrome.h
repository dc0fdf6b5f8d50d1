#pragma once

#include <QWidget>

namespace tarvilo {

/// An invisible helper placed in a main window that puts the window's chrome into focus mode and back: in
/// focus mode the menu bar is hidden; outside it the menu bar is shown. Each update is applied on a later
/// turn of the event loop, once the helper sits in its window, with fixed values (nothing is saved or
/// restored). The window's own frame, state and toolbar are left alone (the window's content hides the
/// toolbar).
class FocusWindowChrome : public QWidget {
    Q_OBJECT
public:
    explicit FocusWindowChrome(bool isFocused = false, QWidget* parent = nullptr);

    bool isFocused() const { return focused_; }
    /// Applies the state on the next turn, also when it did not change.
    void setFocused(bool isFocused);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void scheduleApply();

    bool focused_;
};

} // namespace tarvilo
