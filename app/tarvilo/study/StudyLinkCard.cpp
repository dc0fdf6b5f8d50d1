/*
 * Makes a whole card clickable by putting a column layout inside a QAbstractButton and borrowing
 * StudyCard's frame. Its size hints and its height for a given width are taken from that column,
 * so the card grows with the parts added to it.
 */
#include "study/StudyLinkCard.h"

#include "study/StudyCard.h"

#include <QBoxLayout>
#include <QPainter>

namespace tarvilo {

StudyLinkCard::StudyLinkCard(const QString& reference, int spacing, QWidget* parent) : QAbstractButton(parent) {
    setAccessibleName(qtTrId("tadabbur.link.open").arg(reference));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(spacing);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QVBoxLayout* StudyLinkCard::column() const {
    return static_cast<QVBoxLayout*>(layout());
}

void StudyLinkCard::addPart(QWidget* part) {
    // The attribute covers the part's children too, so a press anywhere on it lands on the button.
    part->setAttribute(Qt::WA_TransparentForMouseEvents);
    column()->addWidget(part);
}

QSize StudyLinkCard::sizeHint() const {
    return layout()->sizeHint();
}

QSize StudyLinkCard::minimumSizeHint() const {
    return layout()->minimumSize();
}

bool StudyLinkCard::hasHeightForWidth() const {
    return layout()->hasHeightForWidth();
}

int StudyLinkCard::heightForWidth(int width) const {
    return layout()->totalHeightForWidth(width);
}

void StudyLinkCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (isDown()) {
        // Set before the shape is drawn, so fill and border both fade; the parts paint themselves
        // and stay at full strength.
        painter.setOpacity(0.7);
    }
    StudyCard::paintShape(painter, QRectF(rect()), TarviloTheme::of(this));
}

} // namespace tarvilo
