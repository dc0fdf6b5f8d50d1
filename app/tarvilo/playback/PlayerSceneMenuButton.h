#pragma once

#include <QToolButton>

namespace tarvilo {

/// A menu button of a painted player scene: a tool button whose menu opens at once on a press and which
/// reads as a menu button named by its accessible name, while the scene's widget paints it.
class PlayerSceneMenuButton : public QToolButton {
    Q_OBJECT
public:
    explicit PlayerSceneMenuButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tarvilo
