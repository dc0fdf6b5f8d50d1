/*
 * Binds a window's playback controller to the player bar's view. Controller and download signals
 * all end in refresh, which rebuilds the content and starts a fade when the bar has to appear or
 * leave. The fade drives setPresence, whose signal asks the owner to lay out again, and place then
 * turns the presence into room and a position. Clicks travel the other way, from the view's
 * callbacks to the controller, and come back as signals.
 */
#include "playback/RecitationPlayerBar.h"

#include "audio/ReciterDownloads.h"
#include "data/mushaf/MushafStore.h"
#include "platform/MotionPreference.h"
#include "playback/RecitationPlayerBarView.h"
#include "reader/playback/AyahPlaybackController.h"

#include <QWidget>
#include <cmath>

namespace tarvilo {

RecitationPlayerBar::RecitationPlayerBar(ReciterDownloads* downloads, const MotionPreference* motion,
                                         QWidget& parent)
    : QObject(&parent), view_(new RecitationPlayerBarView(&parent)), downloads_(downloads), motion_(motion) {
    // Matches the initial shown_ and presence_, so the first refresh that finds something to show
    // starts from a hidden, transparent view.
    view_->hide();
    view_->setOpacity(0);
    view_->onToggle = [this] { toggle(); };
    view_->onPrevious = [this] { previous(); };
    view_->onNext = [this] { next(); };
    view_->onRepeat = [this] { cycleRepeat(); };
    view_->onSpeed = [this] { cycleSpeed(); };
    view_->onChooseReciter = [this](const QString& id) { chooseReciter(id); };
    view_->onClose = [this] { close(); };
    view_->onReturn = [this] { returnToPlayback(); };
    // Reads openDownloads_ at click time, so a function set later works without wiring the view
    // again.
    view_->onOpenDownloads = [this] {
        if (openDownloads_) {
            openDownloads_();
        }
    };
    if (downloads != nullptr) {
        connect(downloads, &ReciterDownloads::statusesChanged, this, &RecitationPlayerBar::refresh);
    }
}

RecitationPlayerBar::~RecitationPlayerBar() {
    // The base class would drop these connections only after the members that refresh reads are
    // gone.
    for (const QMetaObject::Connection& watch : watches_) {
        QObject::disconnect(watch);
    }
}

void RecitationPlayerBar::setPlayback(AyahPlaybackController* playback) {
    if (playback_.data() == playback) {
        return;
    }
    // Without this the former controller would go on triggering refresh, and returning to it would
    // connect it twice.
    for (const QMetaObject::Connection& watch : watches_) {
        QObject::disconnect(watch);
    }
    watches_.clear();
    playback_ = playback;
    if (playback != nullptr) {
        // Everything the content reads, and nothing that changes with each recited word.
        for (auto signal : {&AyahPlaybackController::repeatModeChanged, &AyahPlaybackController::noticeChanged,
                            &AyahPlaybackController::preferredReciterIDChanged,
                            &AyahPlaybackController::isPresentedChanged, &AyahPlaybackController::stateChanged,
                            &AyahPlaybackController::reciterChanged, &AyahPlaybackController::speedChanged,
                            &AyahPlaybackController::playingAyahChanged,
                            &AyahPlaybackController::playingPageChanged}) {
            watches_.push_back(connect(playback, signal, this, &RecitationPlayerBar::refresh));
        }
        // A controller that goes away behind the bar's back counts as none.
        watches_.push_back(
            connect(playback, &QObject::destroyed, this, &RecitationPlayerBar::refresh, Qt::QueuedConnection));
    }
    // Runs for a null controller too, which is what makes the bar fade out.
    refresh();
}

void RecitationPlayerBar::setStore(std::shared_ptr<MushafStore> store) {
    store_ = std::move(store);
    refresh();
}

void RecitationPlayerBar::setOpenDownloads(std::function<void()> openDownloads) {
    openDownloads_ = std::move(openDownloads);
    view_->setOffersDownloads(static_cast<bool>(openDownloads_));
}

void RecitationPlayerBar::refresh() {
    AyahPlaybackController* playback = playback_.data();
    const bool shown = playback != nullptr && store_ && playback->isPresented();
    // A bar on its way out keeps what it showed last.
    if (shown) {
        const QSize size = view_->size();
        view_->setContent(RecitationPlayerBarContent::make(*playback, store_.get(), downloads_.data(), QLocale(),
                                                           &cache_));
        // When the bar is just turning shown, the signal is left to setPresence.
        if (view_->size() != size && shown == shown_) {
            Q_EMIT layoutChanged();
        }
    }
    if (shown == shown_) {
        return;
    }
    shown_ = shown;
    // Stops a fade still under way, so two never drive the presence at once. The pointer is null
    // when the last fade has ended, and deleting null does nothing.
    delete fade_.data();
    const qreal target = shown ? 1 : 0;
    // With reduced motion, or while the parent is not visible, the bar jumps to its end state in
    // one step.
    if ((motion_ != nullptr && motion_->reducesMotion()) || !view_->parentWidget()->isVisible()) {
        setPresence(target);
        return;
    }
    auto* fade = new QVariantAnimation(this);
    fade->setDuration(fadeMs);
    fade->setEasingCurve(QEasingCurve::InOutQuad);
    // Starts from the present value: a bar told to leave at 0.4 fades from 0.4 to 0 without first
    // jumping to 1.
    fade->setStartValue(presence_);
    fade->setEndValue(target);
    connect(fade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setPresence(value.toReal()); });
    fade_ = fade;
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void RecitationPlayerBar::setPresence(qreal presence) {
    if (presence == presence_) {
        return;
    }
    // Stored before the signal goes out, so a slot that calls place reads the new value.
    presence_ = presence;
    view_->setOpacity(presence);
    Q_EMIT layoutChanged();
}

int RecitationPlayerBar::place(int width, int bottom) {
    // A fully faded bar takes no room: the reader gets everything down to the bottom.
    if (presence_ <= 0) {
        view_->hide();
        return bottom;
    }
    // The view reaches beyond its capsule, so room and centring go by the capsule and its offset
    // is subtracted. With a capsule 56 high, presence 0.5 and bottom 600, the room is 0.5 × (4 +
    // 56 + 12) = 36 and the top 564. With a width of 800 and a capsule 500 wide at left 20, the
    // view's x is 150 − 20 = 130.
    const QRectF capsule = view_->capsule();
    const int room = static_cast<int>(std::lround(presence_ * (spaceAbove + capsule.height() + spaceBelow)));
    const int top = bottom - room;
    const QSize size = view_->sizeHint();
    view_->setGeometry(static_cast<int>(std::lround((width - capsule.width()) / 2 - capsule.left())),
                       static_cast<int>(std::lround(top + spaceAbove - capsule.top())), size.width(),
                       size.height());
    // Under the reader: the shadow's reach above the capsule must not take the reader's clicks.
    view_->lower();
    view_->show();
    return top;
}

// Like the other control actions, does nothing once the controller is gone, since playback_ is
// then null.
void RecitationPlayerBar::toggle() {
    if (playback_) {
        playback_->toggle();
    }
}

void RecitationPlayerBar::previous() {
    if (playback_) {
        playback_->previousAyah();
    }
}

void RecitationPlayerBar::next() {
    if (playback_) {
        playback_->nextAyah();
    }
}

void RecitationPlayerBar::cycleRepeat() {
    if (playback_) {
        playback_->cycleRepeat();
    }
}

void RecitationPlayerBar::cycleSpeed() {
    if (playback_) {
        playback_->cycleSpeed();
    }
}

void RecitationPlayerBar::chooseReciter(const QString& id) {
    const std::optional<Reciter> reciter = Reciter::reciter(id);
    if (playback_ && reciter) {
        playback_->choose(*reciter);
    }
}

// Hides nothing itself: the bar leaves when refresh finds that the controller is no longer
// presented.
void RecitationPlayerBar::close() {
    if (playback_) {
        playback_->stop();
    }
}

void RecitationPlayerBar::returnToPlayback() {
    if (playback_) {
        playback_->returnToPlayback();
    }
}

} // namespace tarvilo
