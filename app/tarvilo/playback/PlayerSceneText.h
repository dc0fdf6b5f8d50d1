#pragma once

#include <QLabel>

namespace tarvilo {

/// A text of a painted player scene as assistive technologies read it: static text whose name is the
/// text, while the scene's widget paints it.
class PlayerSceneText : public QLabel {
    Q_OBJECT
public:
    explicit PlayerSceneText(QWidget* parent = nullptr);

    /// The text and the accessible name.
    void setSceneText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tarvilo
