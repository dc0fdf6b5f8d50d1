/*
 * Translates the D-Bus player interface into calls on the center and keeps no state of its own.
 * Property reads fetch the center's current value, and the transport slots go through perform,
 * which ignores a disabled command.
 */
#include "platform/MprisPlayerAdaptor.h"

#include "platform/MprisNowPlayingCenter.h"

namespace tarvilo {

// The center is passed as the QObject parent as well, which ties the adaptor to the object
// exported on the bus.
MprisPlayerAdaptor::MprisPlayerAdaptor(MprisNowPlayingCenter& center)
    : QDBusAbstractAdaptor(&center), center_(center) {}

QString MprisPlayerAdaptor::playbackStatus() const {
    return center_.playbackStatus();
}

QVariantMap MprisPlayerAdaptor::metadata() const {
    return center_.metadata();
}

bool MprisPlayerAdaptor::canGoNext() const {
    return center_.isEnabled(RemoteCommand::nextTrack);
}

bool MprisPlayerAdaptor::canGoPrevious() const {
    return center_.isEnabled(RemoteCommand::previousTrack);
}

bool MprisPlayerAdaptor::canPlay() const {
    return center_.isEnabled(RemoteCommand::play);
}

bool MprisPlayerAdaptor::canPause() const {
    return center_.isEnabled(RemoteCommand::pause);
}

void MprisPlayerAdaptor::Next() {
    center_.perform(RemoteCommand::nextTrack);
}

void MprisPlayerAdaptor::Previous() {
    center_.perform(RemoteCommand::previousTrack);
}

void MprisPlayerAdaptor::Pause() {
    center_.perform(RemoteCommand::pause);
}

void MprisPlayerAdaptor::PlayPause() {
    // This depends on the toggle command being enabled, not on play or pause.
    center_.perform(RemoteCommand::togglePlayPause);
}

void MprisPlayerAdaptor::Stop() {
    center_.perform(RemoteCommand::stop);
}

void MprisPlayerAdaptor::Play() {
    center_.perform(RemoteCommand::play);
}

} // namespace tarvilo
