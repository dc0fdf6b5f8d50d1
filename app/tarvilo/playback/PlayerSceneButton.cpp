#include "playback/PlayerSceneButton.h"

namespace tarvilo {

PlayerSceneButton::PlayerSceneButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void PlayerSceneButton::paintEvent(QPaintEvent*) {
    // The scene's widget paints the control.
}

} // namespace tarvilo
