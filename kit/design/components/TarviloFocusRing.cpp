#include "design/components/TarviloFocusRing.h"

#include "design/TarviloTheme.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

namespace tarvilo {

namespace {

constexpr qreal kLineWidth = 1;

} // namespace

TarviloFocusRing::TarviloFocusRing(QWidget& target, qreal outset, qreal cornerRadius)
    : QWidget(target.parentWidget()), target_(&target), outset_(outset), cornerRadius_(cornerRadius) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    target.installEventFilter(this);
    follow();
}

QRectF TarviloFocusRing::ringRect(const QRectF& targetRect) const {
    return targetRect.adjusted(-outset_, -outset_, outset_, outset_);
}

QColor TarviloFocusRing::color() const {
    return TarviloTheme::of(target_ != nullptr ? target_.data() : this).color(TarviloColorToken::sageInk);
}

bool TarviloFocusRing::eventFilter(QObject* watched, QEvent* event) {
    if (watched == target_) {
        switch (event->type()) {
        case QEvent::ParentChange:
            setParent(target_->parentWidget());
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
            if (event->type() == TarviloTheme::changedEventType()) {
                update();
            }
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TarviloFocusRing::follow() {
    if (target_ == nullptr || parentWidget() == nullptr) {
        hide();
        return;
    }
    const int margin = static_cast<int>(std::ceil(outset_ + kLineWidth));
    setGeometry(target_->geometry().adjusted(-margin, -margin, margin, margin));
    const bool showing = target_->isVisible() && target_->hasFocus();
    setVisible(showing);
    if (showing) {
        raise();
        update();
    }
}

void TarviloFocusRing::paintEvent(QPaintEvent*) {
    if (target_ == nullptr) {
        return;
    }
    const QRectF targetRect(QPointF(target_->x() - x(), target_->y() - y()), QSizeF(target_->size()));
    QPen pen(color(), kLineWidth);
    pen.setDashPattern({4, 4});
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const qreal radius = cornerRadius_ + outset_;
    painter.drawRoundedRect(ringRect(targetRect), radius, radius);
}

} // namespace tarvilo
