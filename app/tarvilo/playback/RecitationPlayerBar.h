#pragma once

#include "playback/PlayerContentCache.h"
#include "playback/RecitationPlayerBarContent.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QVariantAnimation>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace tarvilo {

class AyahPlaybackController;
class MotionPreference;
class MushafStore;
class RecitationPlayerBarView;
class ReciterDownloads;

/// The recitation player bar of one window: it reads the window's controller into a
/// `RecitationPlayerBarContent` at every change of the controller, its player, the reading position and
/// the reciter downloads (never for a recited word alone), gives the view's controls their effects, and
/// decides when the bar shows: while the window has a controller that is presented and a page source. It
/// fades in and out over 0.2 s (at once when motion is reduced) and tells the window to lay out anew at
/// every step, so the reader above gives up and takes back the room step by step.
///
/// The view is a child of the reader content and lies under the reader, whose edge its shadow reaches.
class RecitationPlayerBar : public QObject {
    Q_OBJECT
public:
    static constexpr int spaceAbove = 4;
    static constexpr int spaceBelow = 12;
    static constexpr int fadeMs = 200;

    /// `downloads` and `motion` outlive the bar; `downloads` may be null.
    RecitationPlayerBar(ReciterDownloads* downloads, const MotionPreference* motion, QWidget& parent);
    ~RecitationPlayerBar() override;

    /// The window's controller; null while it has none.
    void setPlayback(AyahPlaybackController* playback);
    /// The mushaf store of the window's page source; null without one.
    void setStore(std::shared_ptr<MushafStore> store);
    /// What opens the reciter downloads; none hides the notice's open-downloads button.
    void setOpenDownloads(std::function<void()> openDownloads);

    RecitationPlayerBarView* view() const { return view_; }
    /// The bar is to show: a presented controller and a store.
    bool isShown() const { return shown_; }
    /// How far the bar has faded in, 0 to 1.
    qreal presence() const { return presence_; }

    /// Puts the bar at the foot of `width` above `bottom` (the reader content's height), taking room as far
    /// as it has faded in, and returns where the room above it ends.
    int place(int width, int bottom);

    // What the controls do.
    void toggle();
    void previous();
    void next();
    void cycleRepeat();
    void cycleSpeed();
    /// A built-in reciter's identifier chooses it; any other does nothing.
    void chooseReciter(const QString& id);
    void close();
    void returnToPlayback();

Q_SIGNALS:
    /// The room the bar takes changed.
    void layoutChanged();

private:
    void refresh();
    void setPresence(qreal presence);

    RecitationPlayerBarView* view_;
    QPointer<ReciterDownloads> downloads_;
    const MotionPreference* motion_;
    QPointer<AyahPlaybackController> playback_;
    std::shared_ptr<MushafStore> store_;
    std::function<void()> openDownloads_;
    PlayerContentCache cache_;
    std::vector<QMetaObject::Connection> watches_;
    bool shown_ = false;
    qreal presence_ = 0;
    QPointer<QVariantAnimation> fade_;
};

} // namespace tarvilo
