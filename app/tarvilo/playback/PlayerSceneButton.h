#pragma once

#include <QAbstractButton>

namespace tarvilo {

/// A control of a painted player scene: it takes clicks, keyboard focus and reads as a push button named
/// by its accessible name, while the scene's widget paints it.
class PlayerSceneButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PlayerSceneButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tarvilo
