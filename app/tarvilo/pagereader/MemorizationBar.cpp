/*
 * Connects the memorization mode to the bar's view. Clicks arrive through the view's callbacks and
 * go on to the mode or the recitation; the mode's change signals lead back to refresh(), which
 * hands the view newly built content. The handlers that change the mode therefore do not touch the
 * view themselves. The mode is held by a weak pointer, so these handlers do nothing once it has
 * been destroyed.
 */
#include "pagereader/MemorizationBar.h"

#include "pagereader/MemorizationBarView.h"
#include "reader/memorization/MemorizationMode.h"

#include <QBoxLayout>

namespace tarvilo {

MemorizationBar::MemorizationBar(MemorizationMode& memorization, std::optional<MemorizationPlayback> playback,
                                 QWidget* parent)
    : QWidget(parent), memorization_(&memorization), playback_(std::move(playback)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    view_ = new MemorizationBarView(this);
    layout->addWidget(view_);
    view_->onRevealNext = [this] { revealNext(); };
    view_->onHideAll = [this] { hideAll(); };
    view_->onToggleHint = [this] { toggleHint(); };
    view_->onListen = [this] { listen(); };
    view_->onRepeat = [this] { repeat(); };
    view_->onClose = [this] { close(); };
    for (auto signal : {&MemorizationMode::isActiveChanged, &MemorizationMode::showsFirstWordHintChanged,
                        &MemorizationMode::revealedLinesChanged, &MemorizationMode::visibleLinesChanged}) {
        connect(&memorization, signal, this, &MemorizationBar::refresh);
    }
    // Set directly, because refresh() skips an inactive mode and would leave the view with its
    // default content.
    view_->setContent(MemorizationBarContent::make(memorization, playback_));
}

void MemorizationBar::refresh() {
    if (memorization_ && memorization_->isActive()) {
        view_->setContent(MemorizationBarContent::make(*memorization_, playback_));
    }
}

void MemorizationBar::revealNext() {
    if (memorization_) {
        memorization_->revealNext();
    }
}

void MemorizationBar::hideAll() {
    if (memorization_) {
        memorization_->hideAll();
    }
}

void MemorizationBar::toggleHint() {
    if (memorization_) {
        memorization_->setShowsFirstWordHint(!memorization_->showsFirstWordHint());
    }
}

void MemorizationBar::listen() {
    if (!memorization_ || !playback_ || !playback_->play) {
        return;
    }
    // With every line revealed there is no next hidden line, and nothing is played.
    if (const std::optional<MemorizationLine> line = memorization_->nextHiddenLine()) {
        playback_->play(line->firstAyah);
    }
}

void MemorizationBar::repeat() {
    if (playback_ && playback_->cycleRepeat) {
        playback_->cycleRepeat();
        // The repeat mode belongs to the recitation, whose changes are not among the signals
        // connected above, so its new title is fetched here.
        refresh();
    }
}

void MemorizationBar::close() {
    if (memorization_) {
        memorization_->exit();
    }
}

} // namespace tarvilo
