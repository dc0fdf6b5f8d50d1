/*
 * Hides the main window's menu bar while focus mode is on and shows it otherwise, from an empty
 * widget placed inside that window. Being shown or given a new state queues the change for the
 * event loop.
 */
#include "pagereader/FocusWindowChrome.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

namespace tarvilo {

FocusWindowChrome::FocusWindowChrome(bool isFocused, QWidget* parent) : QWidget(parent), focused_(isFocused) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    resize(0, 0);
}

void FocusWindowChrome::setFocused(bool isFocused) {
    focused_ = isFocused;
    scheduleApply();
}

void FocusWindowChrome::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    scheduleApply();
}

void FocusWindowChrome::scheduleApply() {
    const bool focused = focused_;
    // With `this` as context, the queued call is dropped if the widget is destroyed first.
    QTimer::singleShot(0, this, [this, focused] {
        auto* mainWindow = qobject_cast<QMainWindow*>(window());
        if (!mainWindow) {
            return;
        }
        // Asks `menuWidget()` because `menuBar()` would create a bar where none exists.
        if (QMenuBar* bar =
                mainWindow->menuWidget() ? qobject_cast<QMenuBar*>(mainWindow->menuWidget()) : nullptr) {
            bar->setVisible(!focused);
        }
    });
}

} // namespace tarvilo
