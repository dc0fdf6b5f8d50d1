#include "playback/PlayerSceneText.h"

namespace tarvilo {

PlayerSceneText::PlayerSceneText(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PlayerSceneText::setSceneText(const QString& text) {
    setText(text);
    setAccessibleName(text);
}

void PlayerSceneText::paintEvent(QPaintEvent*) {
    // The scene's widget paints the text.
}

} // namespace tarvilo
