/*
 * Binds a QAction to one key of the focused scene: every change signal of the scene recomputes the
 * enabled state, and triggering looks the value up again before handing it to the callback.
 */
#include "navigation/FocusedCommand.h"

#include <QWidget>

namespace tarvilo {

FocusedCommand::FocusedCommand(FocusedScene& scene, QString key, const QString& title,
                               const QKeySequence& shortcut, Perform perform, QObject* parent)
    : QObject(parent), scene_(scene), key_(std::move(key)), perform_(std::move(perform)),
      action_(new QAction(title, this)) {
    action_->setShortcut(shortcut);
    action_->setShortcutContext(Qt::WindowShortcut);
    connect(action_, &QAction::triggered, this, [this] { this->perform(); });
    connect(&scene_, &FocusedScene::changed, this, &FocusedCommand::update);
    // The scene signals only later changes, so the initial enabled state has to be read here.
    update();
}

FocusedCommand::~FocusedCommand() = default;

void FocusedCommand::addTo(QWidget* window) const {
    if (window != nullptr) {
        window->addAction(action_);
    }
}

bool FocusedCommand::perform() {
    // Callers can reach this without the action, so the enabled state is not relied on.
    QObject* value = scene_.value(key_);
    if (value == nullptr) {
        return false;
    }
    perform_(*value);
    return true;
}

void FocusedCommand::update() {
    action_->setEnabled(scene_.value(key_) != nullptr);
}

} // namespace tarvilo
