/*
 * Follows the hub's active controller into one content value and drives a popup window from it. A
 * change of controller runs watchActive(), which moves the signal connections over; each of those
 * signals runs refresh(), which updates the view and emits contentChanged() when the content
 * differs. The view's buttons come back through callbacks and act on the controller active at that
 * moment. While the popup is open an event filter on the whole application watches for what should
 * close it.
 */
#include "playback/MenuBarPlayer.h"

#include "playback/MenuBarPlayerView.h"
#include "playback/PlaybackHub.h"
#include "reader/playback/AyahPlaybackController.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace tarvilo {

MenuBarPlayer::MenuBarPlayer(PlaybackHub& hub, std::function<TarviloTheme()> theme, QObject* parent)
    : QObject(parent), hub_(hub), theme_(std::move(theme)),
      view_(std::make_unique<MenuBarPlayerView>(
          nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)) {
    // closeAllWindows() sends close events, so a window may still refuse and keep the application
    // running.
    quit = [] { QApplication::closeAllWindows(); };
    view_->onToggle = [this] { toggle(); };
    view_->onPrevious = [this] { previous(); };
    view_->onNext = [this] { next(); };
    view_->onOpenPage = [this] { openPage(); };
    // openSettings_ is read at the press, so a function set or replaced after construction is the
    // one that runs.
    view_->onOpenSettings = [this] {
        close();
        if (openSettings_) {
            openSettings_();
        }
    };
    view_->onQuit = [this] { quitApplication(); };
    // This filter stays for the view's whole life and sees events sent to the view itself, not to
    // its child widgets; the application filter that open() adds covers those.
    view_->installEventFilter(this);
    connect(&hub_, &PlaybackHub::activeChanged, this, &MenuBarPlayer::watchActive);
    // The hub may already have an active controller, for which no activeChanged would come.
    watchActive();
}

// The controller's connections are cut before the members go, so none of its signals can reach
// refresh() during destruction.
MenuBarPlayer::~MenuBarPlayer() {
    for (const QMetaObject::Connection& watch : watches_) {
        QObject::disconnect(watch);
    }
}

void MenuBarPlayer::setOpenSettings(std::function<void()> openSettings) {
    openSettings_ = std::move(openSettings);
    view_->setShowsSettings(static_cast<bool>(openSettings_));
}

bool MenuBarPlayer::isOpen() const {
    return view_->isVisible();
}

// Drops the connections to the previous controller before adding new ones, so a controller that is
// no longer active cannot trigger a refresh and the same controller is not connected twice.
// Disconnecting a connection whose sender is already gone does nothing. The refresh at the end
// also runs with no controller, which clears the content.
void MenuBarPlayer::watchActive() {
    for (const QMetaObject::Connection& watch : watches_) {
        QObject::disconnect(watch);
    }
    watches_.clear();
    if (AyahPlaybackController* controller = hub_.active()) {
        // What the content reads, and nothing that changes with each recited word.
        for (auto signal :
             {&AyahPlaybackController::noticeChanged, &AyahPlaybackController::preferredReciterIDChanged,
              &AyahPlaybackController::isPresentedChanged, &AyahPlaybackController::stateChanged,
              &AyahPlaybackController::reciterChanged, &AyahPlaybackController::playingAyahChanged,
              &AyahPlaybackController::playingPageChanged}) {
            watches_.push_back(connect(controller, signal, this, &MenuBarPlayer::refresh));
        }
    }
    refresh();
}

void MenuBarPlayer::refresh() {
    std::optional<MenuBarPlayerContent> content;
    const AyahPlaybackController* controller = hub_.active();
    if (controller != nullptr && controller->isPresented()) {
        content = MenuBarPlayerContent::make(*controller, hub_.store().get(), &cache_);
    }
    // Several signals can arrive for one change; those that leave the content equal stop here, so
    // the view is not laid out again and contentChanged() stays quiet.
    if (content == content_) {
        return;
    }
    // Stored before the view is updated and the signal is sent, as receivers read content() in
    // their handlers.
    content_ = std::move(content);
    if (content_) {
        view_->setContent(*content_);
    } else {
        close();
    }
    Q_EMIT contentChanged();
}

void MenuBarPlayer::open(const std::optional<QRect>& itemRect) {
    if (!content_) {
        return;
    }
    if (theme_) {
        const TarviloTheme theme = theme_();
        // A view without a theme of its own gets one even when the theme it reports is equal;
        // otherwise an unchanged theme is not set again.
        if (!TarviloTheme::isSetOn(*view_) || TarviloTheme::of(view_.get()) != theme) {
            TarviloTheme::set(*view_, theme);
        }
    }
    const QPoint pointer = QCursor::pos();
    // The anchor only picks the screen: the middle of the item when its rectangle is known, else
    // the pointer. A point on no screen gives null, and the primary screen is taken.
    const QPoint anchor = itemRect ? itemRect->center() : pointer;
    QScreen* screen = QGuiApplication::screenAt(anchor);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    // With no screen at all, an area of the popup's own size at the origin lets placement() still
    // return a defined position.
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect(QPoint(0, 0), view_->size());
    view_->move(placement(view_->size(), itemRect, pointer, available));
    // Clicks anywhere in the application are looked at while it is open.
    qApp->installEventFilter(this);
    view_->show();
    view_->raise();
    view_->activateWindow();
}

// May be called when the popup is already closed: removing a filter that is not installed and
// hiding a hidden window have no effect.
void MenuBarPlayer::close() {
    qApp->removeEventFilter(this);
    view_->hide();
}

bool MenuBarPlayer::eventFilter(QObject* watched, QEvent* event) {
    // Escape inside the popup is the one event consumed here; the others go on to their receivers,
    // also when they closed the popup.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A press outside the popup closes it and goes on to where it was aimed.
        if (view_->isVisible() && watched->isWidgetType() &&
            !view_->geometry().contains(static_cast<QMouseEvent*>(event)->globalPosition().toPoint())) {
            close();
        }
        break;
    case QEvent::KeyPress:
        // The window check covers the popup's child widgets, which hold the focus, and leaves
        // Escape in the application's other windows alone.
        if (auto* widget = qobject_cast<QWidget*>(watched); widget != nullptr && widget->window() == view_.get() &&
                                                            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        break;
    case QEvent::WindowDeactivate:
        if (watched == view_.get()) {
            close();
        }
        break;
    case QEvent::Hide:
        if (watched == view_.get()) {
            // Covers a hide that did not come through close(), after which the application filter
            // would otherwise keep looking at every event.
            qApp->removeEventFilter(this);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

QPoint MenuBarPlayer::placement(const QSize& size, const std::optional<QRect>& itemRect, const QPoint& pointer,
                                const QRect& available) {
    // QRect's bottom() and right() are the last pixels inside, hence the added ones. For a popup
    // of 320 by 200, an item at (1000, 876) of 24 by 24 and an available area of 1440 by 876 at
    // the origin, the item's centre is x 1011, so the corner starts at (851, 900); 900 + 200
    // passes 876, so the popup goes above the item, to y 876 - 200 = 676.
    QPoint corner = pointer;
    if (itemRect) {
        corner = QPoint(itemRect->center().x() - size.width() / 2, itemRect->bottom() + 1);
        if (corner.y() + size.height() > available.bottom() + 1) {
            corner.setY(itemRect->top() - size.height());
        }
    }
    // Inside the available area; a popup larger than it keeps its top-left corner in it.
    corner.setX(std::max(available.left(), std::min(corner.x(), available.right() + 1 - size.width())));
    corner.setY(std::max(available.top(), std::min(corner.y(), available.bottom() + 1 - size.height())));
    return corner;
}

// Like previous() and next(), does nothing when no controller is active. The content is not
// touched here; it follows through the controller's signals.
void MenuBarPlayer::toggle() {
    if (AyahPlaybackController* controller = hub_.active()) {
        controller->toggle();
    }
}

void MenuBarPlayer::previous() {
    if (AyahPlaybackController* controller = hub_.active()) {
        controller->previousAyah();
    }
}

void MenuBarPlayer::next() {
    if (AyahPlaybackController* controller = hub_.active()) {
        controller->nextAyah();
    }
}

// The popup stays on top of other windows, so it closes before the hub goes to the page.
void MenuBarPlayer::openPage() {
    close();
    hub_.openPlayingPage();
}

void MenuBarPlayer::quitApplication() {
    close();
    // An emptied function leaves quitting as a plain close of the popup.
    if (quit) {
        quit();
    }
}

} // namespace tarvilo
