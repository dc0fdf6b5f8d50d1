/*
 * Keeps the child widgets that stand in for the painted controls and texts of a view, which is
 * their parent. Buttons are found by control in a map, while texts sit in a pool that grows on
 * demand and is hidden rather than destroyed. One event filter follows the focus of the buttons
 * and of other watched widgets, and asks the view to repaint.
 */
#include "playback/PlayerSceneElements.h"

#include "playback/PlayerSceneButton.h"
#include "playback/PlayerSceneText.h"

#include <QFocusEvent>
#include <QWidget>

namespace tarvilo {

PlayerSceneElements::PlayerSceneElements(QWidget& view) : QObject(&view), view_(view) {}

void PlayerSceneElements::addButton(PlayerScene::Control control, std::function<void()> onClick) {
    auto* button = new PlayerSceneButton(&view_);
    watchFocus(*button);
    connect(button, &QAbstractButton::clicked, this, std::move(onClick));
    buttons_[control] = button;
}

PlayerSceneButton* PlayerSceneElements::button(PlayerScene::Control control) const {
    const auto found = buttons_.find(control);
    return found != buttons_.end() ? found->second : nullptr;
}

void PlayerSceneElements::watchFocus(QWidget& element) {
    element.installEventFilter(this);
}

PlayerSceneText* PlayerSceneElements::text(std::size_t index) {
    // Fills the pool up to the index: with two texts, index 4 makes three more.
    while (texts_.size() <= index) {
        texts_.push_back(new PlayerSceneText(&view_));
    }
    return texts_[index];
}

void PlayerSceneElements::hideTextsFrom(std::size_t index) {
    for (; index < texts_.size(); ++index) {
        texts_[index]->hide();
    }
}

std::vector<PlayerSceneText*> PlayerSceneElements::shownTexts() const {
    std::vector<PlayerSceneText*> shown;
    for (PlayerSceneText* text : texts_) {
        // The text's own hidden flag counts, so the result holds even while the view itself is off
        // screen.
        if (!text->isHidden()) {
            shown.push_back(text);
        }
    }
    return shown;
}

bool PlayerSceneElements::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool fromKeyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        // Focus gained by a click or by window activation clears the pointer, as losing focus
        // does.
        keyboardFocus_ =
            event->type() == QEvent::FocusIn && fromKeyboard ? qobject_cast<QWidget*>(watched) : nullptr;
        view_.update();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tarvilo
