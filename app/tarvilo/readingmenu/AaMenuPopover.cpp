/*
 * Hosts the reading menu in a frameless popup window and works out where it goes. Showing it
 * measures the content, narrows the screen area to the anchor's window, and passes both to a
 * static function that computes the rectangle.
 */
#include "readingmenu/AaMenuPopover.h"

#include "readingmenu/AaMenuView.h"

#include <QScreen>
#include <QVBoxLayout>

namespace tarvilo {

namespace {

/// The gap between the anchor and the popup.
constexpr int kGap = 6;

} // namespace

AaMenuPopover::AaMenuPopover(AaMenuView* menu, QWidget* parent)
    : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint), menu_(menu) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(menu_);
}

QRect AaMenuPopover::placement(QSize size, QRect anchor, QRect screen) {
    int x = anchor.center().x() - size.width() / 2;
    // QRect::right() is the last column inside, hence the + 1. On a screen from 0 to 999, a popup
    // 300 wide centred at 950 would start at 800 and is moved to 700. The left bound wins when the
    // popup is too wide.
    x = std::max(screen.left(), std::min(x, screen.right() + 1 - size.width()));
    int y = anchor.bottom() + 1 + kGap;
    // It goes above only when it fits there; with room on neither side it stays below.
    if (y + size.height() > screen.bottom() + 1 && anchor.top() - kGap - size.height() >= screen.top()) {
        y = anchor.top() - kGap - size.height();
    }
    return {QPoint(x, y), size};
}

void AaMenuPopover::popup(const QWidget& anchor) {
    const QRect anchorRect(anchor.mapToGlobal(QPoint(0, 0)), anchor.size());
    const QScreen* screen = anchor.screen();
    const QRect available =
        screen ? screen->availableGeometry() : QRect(anchorRect.topLeft(), QSize(4096, 4096));
    adjustSize();
    const QSize size = sizeHint();
    // The menu belongs to its window: it does not hang past the window's sides, while it may be taller than
    // the window.
    const QWidget* window = anchor.window();
    const QRect windowRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    QRect bounds = available;
    bounds.setLeft(std::max(available.left(), windowRect.left()));
    bounds.setRight(std::min(available.right(), windowRect.right()));
    setGeometry(placement(size, anchorRect, bounds.width() >= size.width() ? bounds : available));
    show();
}

void AaMenuPopover::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    Q_EMIT closed();
}

} // namespace tarvilo
