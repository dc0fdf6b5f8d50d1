#pragma once

#include "reader/navigation/PageSwipeRecognizer.h"
#include "reader/navigation/PageTurnDirection.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <functional>
#include <optional>

class QWheelEvent;
class QWidget;

namespace tarvilo {

/// Watches the application's wheel events and turns horizontal trackpad swipes (or wheel steps) over its
/// area into page turns. It only looks: every event goes on to its receivers unchanged. Qt offers an event
/// the receiver leaves unaccepted to each parent in turn; each event is fed to the recognizer once.
class PageSwipeCatcher : public QObject {
    Q_OBJECT
public:
    /// Watches the wheel events over `area` (in its window) while it exists.
    explicit PageSwipeCatcher(QWidget& area);
    ~PageSwipeCatcher() override;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    std::function<void(PageTurnDirection)> onTurn;

    const PageSwipeRecognizer& recognizer() const { return recognizer_; }

    /// One wheel event delivered to `receiver`: fed to the recognizer when the catcher is enabled, the
    /// receiver lies in the area's window and the pointer is inside the area.
    void handle(QWidget* receiver, const QWheelEvent& event);
    /// The horizontal and vertical delta of an event in points: the pixel delta, else the angle delta / 8.
    static QPointF delta(const QWheelEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Fed {
        quint64 timestamp = 0;
        QPointF globalPosition;
        QPoint angleDelta;
        QPoint pixelDelta;
        Qt::ScrollPhase phase = Qt::NoScrollPhase;
        bool operator==(const Fed&) const = default;
    };

    QPointer<QWidget> area_;
    bool enabled_ = true;
    PageSwipeRecognizer recognizer_{60, 0.3, 0.25};
    std::optional<Fed> lastFed_;
};

} // namespace tarvilo
