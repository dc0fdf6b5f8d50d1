#pragma once

#include <QFrame>
#include <QRect>

namespace tarvilo {

class AaMenuView;

/// The popup that holds the reading menu under the toolbar button that opened it (above it when the
/// screen has no room below), closed by a click outside or Escape. Emits `closed` however it closes.
class AaMenuPopover : public QFrame {
    Q_OBJECT
public:
    /// Takes the menu as its only child.
    explicit AaMenuPopover(AaMenuView* menu, QWidget* parent = nullptr);

    AaMenuView* menu() const { return menu_; }

    /// Where a popup of `size` goes for an anchor at `anchor` (global coordinates) on a screen whose
    /// available area is `screen`: centred under the anchor, above it when it does not fit below, kept
    /// inside the screen's width.
    static QRect placement(QSize size, QRect anchor, QRect screen);

    /// Shows the popup at the anchor widget, kept within the width of the anchor's window (and of the screen)
    /// when the window is wide enough to hold it.
    void popup(const QWidget& anchor);

Q_SIGNALS:
    void closed();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    AaMenuView* menu_;
};

} // namespace tarvilo
