#pragma once

#include "design/TarviloTheme.h"

#include <QRectF>
#include <QWidget>

class QPainter;
class QVBoxLayout;

namespace tarvilo {

/// The framed box of the study views: "cream" in a rounded rectangle of radius 10 with a 1-point "border"
/// line inside its edge, its content in a column padded on every side.
class StudyCard : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal cornerRadius = 10;

    /// Draws the card's shape filling `shape`.
    static void paintShape(QPainter& painter, const QRectF& shape, TarviloTheme theme);

    /// A card whose column has `padding` on every side and `spacing` between its items.
    StudyCard(int padding, int spacing, QWidget* parent = nullptr);

    QVBoxLayout* column() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tarvilo
