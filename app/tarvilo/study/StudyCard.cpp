/*
 * Paints the cream card shape and holds content in a single column; the painting is static, so
 * StudyLinkCard draws the same frame without being a StudyCard.
 */
#include "study/StudyCard.h"

#include "design/components/TarviloShapePainter.h"

#include <QBoxLayout>
#include <QPainter>

namespace tarvilo {

void StudyCard::paintShape(QPainter& painter, const QRectF& shape, TarviloTheme theme) {
    painter.setRenderHint(QPainter::Antialiasing);
    TarviloShapePainter::fill(painter, shape, cornerRadius, theme.color(TarviloColorToken::cream));
    TarviloShapePainter::strokeInside(painter, shape, cornerRadius, theme.color(TarviloColorToken::border), 1);
}

StudyCard::StudyCard(int padding, int spacing, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(spacing);
}

QVBoxLayout* StudyCard::column() const {
    // The cast holds because the constructor installs a QVBoxLayout; a different layout set later
    // would break it.
    return static_cast<QVBoxLayout*>(layout());
}

void StudyCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintShape(painter, QRectF(rect()), TarviloTheme::of(this));
}

} // namespace tarvilo
