/*
 * Wraps the action given at construction; performing a toggle made with an empty one does nothing.
 */
#include "playback/PlaybackToggle.h"

namespace tarvilo {

const QString PlaybackToggle::focusKey = QStringLiteral("playbackToggle");

PlaybackToggle::PlaybackToggle(std::function<void()> perform, QObject* parent)
    : QObject(parent), perform_(std::move(perform)) {}

void PlaybackToggle::perform() const {
    if (perform_) {
        perform_();
    }
}

} // namespace tarvilo
