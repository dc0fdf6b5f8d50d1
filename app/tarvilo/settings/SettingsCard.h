#pragma once

#include "design/TarviloTheme.h"

#include <QColor>
#include <QRectF>
#include <QWidget>

class QVBoxLayout;

namespace tarvilo {

/// The card every settings group stands in: its content in a column (spacing 8) inset by 16 on every side,
/// on a rounded rectangle (radius 10) of the raised paper colour with a one-point border inside its edge.
class SettingsCard : public QWidget {
    Q_OBJECT

public:
    static constexpr int inset = 16;
    static constexpr int spacing = 8;
    static constexpr qreal cornerRadius = 10;

    struct Scene {
        QRectF shape;
        QColor fill;
        QColor border;
        bool operator==(const Scene&) const = default;
    };
    static Scene scene(const QSizeF& size, const TarviloTheme& theme);

    explicit SettingsCard(QWidget* parent = nullptr);

    /// The column the card's content goes into.
    QVBoxLayout* content() const { return content_; }
    Scene currentScene() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* content_;
};

} // namespace tarvilo
