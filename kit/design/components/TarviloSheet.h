#pragma once

#include <QDialog>
#include <functional>

namespace tarvilo {

/// A sheet over a main window: a window-modal dialog of fixed size, shown with `open()`, drawn in the theme
/// of the window it belongs to (and following that theme when it changes).
///
/// The sheet never closes itself. Escape and the window manager's close button call `onClose` and nothing
/// else; the owner clears its flag or request there, and then takes the sheet away with `dismiss()` (or
/// deletes it outside the sheet's own event handling). Every sheet of the application is one of these.
class TarviloSheet : public QDialog {
    Q_OBJECT
public:
    /// A sheet of `window` (the main window, or any widget in it) at `size`; not shown yet.
    TarviloSheet(QWidget* window, QSize size, std::function<void()> onClose);

    /// Puts `content` into the sheet, filling it; the sheet owns it. A previous content is deleted.
    void setContent(QWidget* content);
    QWidget* content() const { return content_; }

    /// Hides the sheet and deletes it once control returns to the event loop; safe inside `onClose`.
    void dismiss();

    /// Escape and the window manager's close end here: `onClose` is called, nothing closes.
    void reject() override;

protected:
    bool event(QEvent* event) override;

private:
    void applyTheme();

    std::function<void()> onClose_;
    QWidget* content_ = nullptr;
};

} // namespace tarvilo
