#include "playback/PlayerSceneMenuButton.h"

namespace tarvilo {

PlayerSceneMenuButton::PlayerSceneMenuButton(QWidget* parent) : QToolButton(parent) {
    setPopupMode(QToolButton::InstantPopup);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void PlayerSceneMenuButton::paintEvent(QPaintEvent*) {
    // The scene's widget paints the button's label.
}

} // namespace tarvilo
