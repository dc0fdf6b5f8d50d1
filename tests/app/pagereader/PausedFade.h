#pragma once

#include "pagereader/SpreadCrossFade.h"

#include <QAbstractAnimation>

namespace tarvilo::test {

/// Pauses `fade` as soon as it starts: its time then moves only when the test moves it.
inline void pauseOnStart(SpreadCrossFade& fade) {
    QObject::connect(&fade.animation(), &QAbstractAnimation::stateChanged, &fade,
                     [&fade](QAbstractAnimation::State state) {
                         if (state == QAbstractAnimation::Running) {
                             fade.animation().pause();
                         }
                     });
}

} // namespace tarvilo::test
