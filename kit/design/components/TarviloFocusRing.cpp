/*
 * Shows a dashed ring around another widget while that widget is visible and has the focus. The
 * ring is a separate, mouse-transparent widget, a child of the host if one is given and otherwise
 * of the target's parent, so it can draw outside the target's bounds. Event filters report changes
 * of the target, and with a host also of the widgets in between; `follow()` then sets place and
 * visibility anew. `watchPath()` has to run again whenever that chain of parents changes.
 */
#include "design/components/TarviloFocusRing.h"

#include "design/TarviloTheme.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

namespace tarvilo {

namespace {

constexpr qreal kLineWidth = 1;

} // namespace

TarviloFocusRing::TarviloFocusRing(QWidget& target, qreal outset, qreal cornerRadius, QWidget* host)
    : QWidget(host != nullptr ? host : target.parentWidget()), target_(&target), host_(host), outset_(outset),
      cornerRadius_(cornerRadius) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // A ring in an ancestor outlives a target that goes (a rebuilt row, say): it goes with it.
    connect(&target, &QObject::destroyed, this, &QObject::deleteLater);
    watchPath();
    follow();
}

QRectF TarviloFocusRing::ringRect(const QRectF& targetRect) const {
    return targetRect.adjusted(-outset_, -outset_, outset_, outset_);
}

QColor TarviloFocusRing::color() const {
    // Falls back to the ring's own theme once the target is gone, as the deferred deletion leaves
    // the ring alive a little longer.
    return TarviloTheme::of(target_ != nullptr ? target_.data() : this).color(TarviloColorToken::sageInk);
}

void TarviloFocusRing::watchPath() {
    // The old filters come off first, so widgets no longer on the path stop reporting here.
    for (const QPointer<QWidget>& widget : watched_) {
        if (widget) {
            widget->removeEventFilter(this);
        }
    }
    watched_.clear();
    // Climbs from the target up to, but not including, the ring's parent. Without a host that is
    // the target alone; with one, a container moving in between also moves the target within the
    // host.
    for (QWidget* widget = target_; widget != nullptr && widget != parentWidget();
         widget = widget->parentWidget()) {
        widget->installEventFilter(this);
        watched_.emplace_back(widget);
    }
}

bool TarviloFocusRing::eventFilter(QObject* watched, QEvent* event) {
    if (watched == target_ || (host_ != nullptr && watched->isWidgetType())) {
        switch (event->type()) {
        case QEvent::ParentChange:
            if (host_ == nullptr) {
                // Must come before `watchPath()` and `follow()`, which both work relative to the
                // ring's parent. Reparenting also hides a widget, and `follow()` shows it again if
                // needed.
                setParent(target_->parentWidget());
            }
            watchPath();
            follow();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::EnabledChange:
            follow();
            break;
        default:
            if (watched == target_ && event->type() == TarviloTheme::changedEventType()) {
                update();
            }
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QRect TarviloFocusRing::targetGeometry() const {
    if (target_->parentWidget() == parentWidget()) {
        return target_->geometry();
    }
    return QRect(target_->mapTo(parentWidget(), QPoint(0, 0)), target_->size());
}

void TarviloFocusRing::follow() {
    // `mapTo()` needs a parent that is the target itself or one of its ancestors; without such a
    // parent there is no place to compute, so the ring hides.
    if (target_ == nullptr || parentWidget() == nullptr ||
        (target_ != parentWidget() && !parentWidget()->isAncestorOf(target_))) {
        hide();
        return;
    }
    // Room for the outset and the line: an outset of 3 gives a margin of ceil(3 + 1) = 4.
    const int margin = static_cast<int>(std::ceil(outset_ + kLineWidth));
    setGeometry(targetGeometry().adjusted(-margin, -margin, margin, margin));
    const bool showing = target_->isVisible() && target_->hasFocus();
    setVisible(showing);
    if (showing) {
        // Keeps the ring above siblings that were added or raised since it was last shown.
        raise();
        update();
    }
}

void TarviloFocusRing::paintEvent(QPaintEvent*) {
    if (target_ == nullptr) {
        return;
    }
    const QRect target = targetGeometry();
    // Moves the target into the ring's own coordinates. A target at (10, 20) with a margin of 4
    // puts the ring widget at (6, 16) and the target at (4, 4) inside it; an outset of 3 then
    // starts the line at (1, 1).
    const QRectF targetRect(QPointF(target.x() - x(), target.y() - y()), QSizeF(target.size()));
    QPen pen(color(), kLineWidth);
    pen.setDashPattern({4, 4});
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A negative outset larger than the corner radius would make this negative, so it stops at
    // square corners.
    const qreal radius = std::max<qreal>(0, cornerRadius_ + outset_);
    painter.drawRoundedRect(ringRect(targetRect), radius, radius);
}

} // namespace tarvilo
