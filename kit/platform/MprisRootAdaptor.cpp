/*
 * Gives the D-Bus root interface the display name held by the center, its parent object.
 */
#include "platform/MprisRootAdaptor.h"

#include "platform/MprisNowPlayingCenter.h"

namespace tarvilo {

MprisRootAdaptor::MprisRootAdaptor(MprisNowPlayingCenter& center)
    : QDBusAbstractAdaptor(&center), center_(center) {}

QString MprisRootAdaptor::identity() const {
    return center_.identity();
}

} // namespace tarvilo
