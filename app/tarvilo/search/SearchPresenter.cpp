/*
 * Creates a search panel over the host widget when the model becomes presented and takes it away
 * when that ends. The model's signal leads through `presentedChanged` to `show` or `hide`, which
 * share the current panel and the widget that had focus before it. A panel being faded out is
 * already let go: it belongs to its own animation, which deletes it at the end.
 */
#include "search/SearchPresenter.h"

#include "platform/MotionPreference.h"
#include "reader/search/SearchModel.h"
#include "search/SearchPanel.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>

namespace tarvilo {

SearchPresenter::SearchPresenter(SearchModel& model, MotionPreference& motion, QWidget& host, QObject* parent)
    : QObject(parent), model_(model), motion_(motion), host_(host) {
    connect(&model_, &SearchModel::isPresentedChanged, this, &SearchPresenter::presentedChanged);
    host_.installEventFilter(this);
    // The signal reports changes only, so a model that is already presented needs this first call.
    if (model_.isPresented()) {
        show();
    }
}

// The panel is a child of the host, not of the presenter, and its `onSelect` captures the
// presenter. It therefore has to go first.
SearchPresenter::~SearchPresenter() {
    delete panel_.data();
}

// `hide` clears the pointer as the fade-out begins, so this is null from then on.
SearchPanel* SearchPresenter::panel() const {
    return panel_;
}

void SearchPresenter::presentedChanged() {
    if (model_.isPresented()) {
        show();
    } else {
        hide();
    }
}

void SearchPresenter::show() {
    if (panel_) {
        // A panel still fading out goes at once.
        delete panel_.data();
    }
    // Read before the new panel takes the focus, or there would be nothing to go back to.
    focusBefore_ = QApplication::focusWidget();
    auto* panel = new SearchPanel(model_, &host_);
    panel_ = panel;
    panel->onSelect = [this](qint64 page) {
        if (onSelect) {
            onSelect(page);
        }
        model_.close();
    };
    panel->setGeometry(host_.rect());
    panel->show();
    panel->raise();
    if (!motion_.reducesMotion()) {
        // The effect and the animation are owned by the panel and go with it, even in the middle
        // of a fade.
        auto* fade = new QGraphicsOpacityEffect(panel);
        fade->setOpacity(0);
        panel->setGraphicsEffect(fade);
        auto* animation = new QPropertyAnimation(fade, "opacity", panel);
        animation->setDuration(fadeMs);
        animation->setEasingCurve(QEasingCurve::InOutQuad);
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        // Once shown, the panel draws without the effect.
        connect(animation, &QPropertyAnimation::finished, panel,
                [panel] { panel->setGraphicsEffect(nullptr); });
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }
    panel->focusField();
}

void SearchPresenter::hide() {
    SearchPanel* panel = panel_;
    if (panel == nullptr) {
        return;
    }
    // Detached first, so that closing changes in the model don't alter the panel while it fades.
    panel->detach();
    // Asked while the panel still exists. If the focus is already elsewhere, it stays there.
    const bool hadFocus = panel->isAncestorOf(QApplication::focusWidget());
    if (motion_.reducesMotion() || !panel->isVisible()) {
        delete panel;
    } else {
        // During the fade, clicks already reach the content below.
        panel->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* fade = new QGraphicsOpacityEffect(panel);
        panel->setGraphicsEffect(fade);
        auto* animation = new QPropertyAnimation(fade, "opacity", panel);
        animation->setDuration(fadeMs);
        animation->setEasingCurve(QEasingCurve::InOutQuad);
        animation->setStartValue(1.0);
        animation->setEndValue(0.0);
        connect(animation, &QPropertyAnimation::finished, panel, &QObject::deleteLater);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }
    panel_ = nullptr;
    if (hadFocus) {
        if (focusBefore_) {
            // The guarded pointer is null if nothing had focus or that widget has since been
            // destroyed; then the focus is simply cleared.
            focusBefore_->setFocus(Qt::OtherFocusReason);
        } else if (QWidget* focused = QApplication::focusWidget()) {
            focused->clearFocus();
        }
    }
}

bool SearchPresenter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &host_ && event->type() == QEvent::Resize && panel_) {
        panel_->setGeometry(host_.rect());
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tarvilo
