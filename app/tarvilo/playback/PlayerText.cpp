#include "playback/PlayerText.h"

#include <QCoreApplication>

namespace tarvilo {

QString PlayerText::repeatTitle(AyahRepeatMode mode) {
    switch (mode) {
    case AyahRepeatMode::once:
        return qtTrId("player.repeat.once");
    case AyahRepeatMode::three:
        return qtTrId("player.repeat.three");
    case AyahRepeatMode::endless:
        return qtTrId("player.repeat.endless");
    }
    return qtTrId("player.repeat.once");
}

} // namespace tarvilo
