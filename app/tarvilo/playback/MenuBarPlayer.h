#pragma once

#include "design/TarviloTheme.h"
#include "playback/MenuBarPlayerContent.h"
#include "playback/PlayerContentCache.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tarvilo {

class MenuBarPlayerView;
class PlaybackHub;

/// The tray's player: a frameless popup window, 320 wide, with the same controls as the window's player
/// bar, on the playback hub's active controller. It follows the hub and that controller (its player and
/// reading position with it; a recited word alone changes nothing) into one `MenuBarPlayerContent`,
/// present exactly while the active controller is presented; the popup closes when it goes. It opens at
/// the tray item's rectangle when that is known, else at the pointer, always inside the screen's available
/// area, and closes on a click outside it, on Escape and when another window takes the focus. Its theme is
/// asked for at each opening.
///
/// The window is a frameless tool window that stays on top and closes itself as a popup does, rather than a
/// Qt popup: Qt leaves popups out of the application's accessible windows, and the player's controls must
/// be reachable by assistive technologies.
class MenuBarPlayer : public QObject {
    Q_OBJECT
public:
    /// `theme` gives the theme of the reading preferences.
    MenuBarPlayer(PlaybackHub& hub, std::function<TarviloTheme()> theme, QObject* parent = nullptr);
    ~MenuBarPlayer() override;

    /// What the popup shows now; none while no presented controller is active.
    const std::optional<MenuBarPlayerContent>& content() const { return content_; }
    MenuBarPlayerView* view() const { return view_.get(); }
    bool isOpen() const;

    /// Opens the popup, when there is a content, by the tray item at `itemRect` or else at the pointer.
    void open(const std::optional<QRect>& itemRect);
    void close();

    /// What quitting does; closing every window by default, as the File menu's quit does.
    std::function<void()> quit;
    /// What the settings button does: open the application's settings window (the popup closes first). The
    /// button shows while there is one; none hides it.
    void setOpenSettings(std::function<void()> openSettings);

    /// Where a popup of `size` opens: under the item's rectangle (over it when there is no room below),
    /// else with its corner at the pointer; moved inside `available` in every case.
    static QPoint placement(const QSize& size, const std::optional<QRect>& itemRect, const QPoint& pointer,
                            const QRect& available);

    // What the controls do.
    void toggle();
    void previous();
    void next();
    void openPage();
    void quitApplication();

Q_SIGNALS:
    /// The content changed (appeared, went, or differs).
    void contentChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchActive();
    void refresh();

    PlaybackHub& hub_;
    std::function<TarviloTheme()> theme_;
    std::unique_ptr<MenuBarPlayerView> view_;
    std::optional<MenuBarPlayerContent> content_;
    PlayerContentCache cache_;
    std::vector<QMetaObject::Connection> watches_;
    std::function<void()> openSettings_;
};

} // namespace tarvilo
