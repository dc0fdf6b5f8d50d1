/*
 * Works out which attached window is active and relays changes of its values. Window events, focus
 * changes and destruction of attached objects all lead to `refresh`, which prunes dead entries,
 * looks for the active window's registry and passes the result to `setActive`. That keeps a single
 * connection to the chosen registry, so `changed` does not fire for values of windows in the
 * background.
 */
#include "navigation/FocusedScene.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>
#include <algorithm>

namespace tarvilo {

FocusedScene::FocusedScene(QObject* parent) : QObject(parent) {
    // The cast gives null when there is no GUI application object yet; refreshes then come only
    // from attached windows and direct calls.
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::focusWindowChanged, this, &FocusedScene::refresh);
    }
}

FocusedScene::~FocusedScene() {
    QObject::disconnect(activeWatch_);
}

void FocusedScene::attach(QWidget* window, FocusedValues* values) {
    if (window == nullptr || values == nullptr) {
        return;
    }
    scenes_.push_back({window, values});
    window->installEventFilter(this);
    // QPointers to an object are already null when it emits `destroyed`, so this refresh finds the
    // dead entry and removes it.
    connect(window, &QObject::destroyed, this, [this] { refresh(); });
    connect(values, &QObject::destroyed, this, [this] { refresh(); });
    refresh();
}

bool FocusedScene::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ActivationChange:
    case QEvent::Hide:
    case QEvent::Close:
        // Let the activation land first: the active window is read once the event is handled.
        QMetaObject::invokeMethod(this, &FocusedScene::refresh, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    // The filter only observes; passing the event to the base class lets the window still receive
    // it.
    return QObject::eventFilter(watched, event);
}

void FocusedScene::refresh() {
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(),
                                 [](const Scene& scene) { return !scene.window || !scene.values; }),
                  scenes_.end());
    QWidget* activeWindow = QApplication::activeWindow();
    FocusedValues* values = nullptr;
    for (const Scene& scene : scenes_) {
        // Comparing the top-level window lets an attached widget be nested inside it; a hidden
        // widget never matches, and the first match in attach order wins.
        if (activeWindow != nullptr && scene.window->window() == activeWindow && scene.window->isVisible()) {
            values = scene.values;
            break;
        }
    }
    setActive(values);
}

void FocusedScene::setActive(FocusedValues* values) {
    if (active_ == values) {
        return;
    }
    QObject::disconnect(activeWatch_);
    active_ = values;
    if (values != nullptr) {
        activeWatch_ = connect(values, &FocusedValues::valueChanged, this, &FocusedScene::changed);
    }
    Q_EMIT changed();
}

} // namespace tarvilo
