/*
 * Filters the wheel events of the whole application and feeds those over one area to a swipe
 * recognizer, whose page turns go out through onTurn. eventFilter() picks the wheel events sent to
 * widgets, and handle() checks and feeds them; the filter itself never consumes an event.
 */
#include "pagereader/PageSwipeCatcher.h"

#include "reader/navigation/ScrollSwipePhase.h"

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

namespace tarvilo {

PageSwipeCatcher::PageSwipeCatcher(QWidget& area) : QObject(&area), area_(&area) {
    qApp->installEventFilter(this);
}

PageSwipeCatcher::~PageSwipeCatcher() {
    // The application object may already be gone, and its filter list with it.
    if (qApp) {
        qApp->removeEventFilter(this);
    }
}

QPointF PageSwipeCatcher::delta(const QWheelEvent& event) {
    if (!event.pixelDelta().isNull()) {
        return QPointF(event.pixelDelta());
    }
    // Angles come in eighths of a degree: a wheel step of 120 gives 15.
    return QPointF(event.angleDelta()) / 8.0;
}

bool PageSwipeCatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel && watched->isWidgetType()) {
        handle(static_cast<QWidget*>(watched), *static_cast<QWheelEvent*>(event));
    }
    return false;
}

void PageSwipeCatcher::handle(QWidget* receiver, const QWheelEvent& event) {
    if (!enabled_ || !area_ || !receiver) {
        return;
    }
    QWidget* window = area_->window();
    if (!window || receiver->window() != window) {
        return;
    }
    const Fed fed{event.timestamp(), event.globalPosition(), event.angleDelta(), event.pixelDelta(),
                  event.phase()};
    if (lastFed_ == fed) {
        return;
    }
    lastFed_ = fed;
    const QPointF local = area_->mapFromGlobal(event.globalPosition());
    if (!area_->rect().contains(local.toPoint())) {
        return;
    }
    const QPointF d = delta(event);
    // Timestamps are in milliseconds; the recognizer is given seconds.
    const std::optional<PageTurnDirection> turn = recognizer_.feed(
        d.x(), d.y(), scrollSwipePhase(event.phase()), static_cast<double>(event.timestamp()) / 1000.0);
    if (turn && onTurn) {
        onTurn(*turn);
    }
}

} // namespace tarvilo
