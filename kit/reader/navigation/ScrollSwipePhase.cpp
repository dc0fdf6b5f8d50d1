/*
 * Maps Qt's scroll phases to the phases that PageSwipeRecognizer takes. Events without a phase, as
 * from an ordinary mouse wheel, count as discrete steps.
 */
#include "reader/navigation/ScrollSwipePhase.h"

namespace tarvilo {

ScrollSwipePhase scrollSwipePhase(Qt::ScrollPhase phase) {
    switch (phase) {
    case Qt::ScrollBegin:
        return ScrollSwipePhase::began;
    case Qt::ScrollUpdate:
        return ScrollSwipePhase::changed;
    case Qt::ScrollEnd:
        return ScrollSwipePhase::ended;
    case Qt::ScrollMomentum:
        return ScrollSwipePhase::momentum;
    case Qt::NoScrollPhase:
        break;
    }
    return ScrollSwipePhase::discrete;
}

} // namespace tarvilo
