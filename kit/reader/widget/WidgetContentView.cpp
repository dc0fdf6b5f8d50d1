/*
 * Shows a widget's content in a QWidget. Painting and the accessible texts each lay the scene out
 * afresh at the current size, so there is no cached scene to invalidate.
 */
#include "reader/widget/WidgetContentView.h"

#include <QPainter>

namespace tarvilo {

WidgetContentView::WidgetContentView(WidgetContent content, QWidget* parent)
    : QWidget(parent), content_(std::move(content)) {
    // Qt no longer clears the view before painting, so the scene's background must cover all of
    // it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    updateAccessibleTexts();
}

void WidgetContentView::setContent(WidgetContent content) {
    content_ = std::move(content);
    // New content may be of another family, which changes the size hint.
    updateGeometry();
    updateAccessibleTexts();
    update();
}

WidgetScene WidgetContentView::scene() const {
    return content_.layout(QSizeF(size()));
}

QSize WidgetContentView::sizeHint() const {
    return content_.family.size().toSize();
}

void WidgetContentView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setClipRect(rect());
    scene().paint(painter);
}

void WidgetContentView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateAccessibleTexts();
}

void WidgetContentView::updateAccessibleTexts() {
    QStringList texts = scene().spokenTexts();
    // Empty texts go first, or one of them could become the accessible name.
    texts.removeAll(QString());
    setAccessibleName(texts.isEmpty() ? QString() : texts.takeFirst());
    setAccessibleDescription(texts.join(QLatin1Char('\n')));
}

} // namespace tarvilo
