/*
 * Lays out, sizes and paints a card of coloured dots with rule names. layout() turns classes,
 * names, direction and theme into a Scene of plain rectangles and colours, and sizeHint() and
 * paintEvent() both go through it, so the size and the drawing agree. Nothing of the scene is
 * cached: setContent() stores the input and resizes, and each paint lays the rows out afresh with
 * the current theme.
 */
#include "reader/tajweed/TajweedHoverCard.h"

#include "design/tokens/TarviloShadow.h"
#include "design/tokens/TarviloTextStyle.h"
#include "reader/tajweed/TajweedColoring.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace tarvilo {

TajweedHoverCard::Scene TajweedHoverCard::layout(const std::vector<TajweedSourceClass>& classes,
                                                 const std::function<QString(TajweedSourceClass)>& ruleName,
                                                 Qt::LayoutDirection direction, TarviloTheme theme) {
    const TarviloTextFormat format = TarviloTextStyle(TarviloTextStyle::caption).format();
    const QFontMetricsF metrics(format.font);
    Scene scene;
    scene.fill = theme.color(TarviloColorToken::paperRaised);
    scene.border = theme.color(TarviloColorToken::border);
    scene.textColor = theme.color(TarviloColorToken::text);

    qreal labelWidth = 0;
    const qreal rowHeight = std::max(dotSize, metrics.height());
    qreal y = verticalInset;
    for (const TajweedSourceClass sourceClass : classes) {
        const QString text = ruleName ? ruleName(sourceClass) : QString();
        const qreal width = std::ceil(metrics.horizontalAdvance(text));
        labelWidth = std::max(labelWidth, width);
        // A row is as tall as the larger of the dot and the text line, with the dot centred: at a
        // row height of 14 the 8 unit dot starts 3 below the row's top.
        Row row{sourceClass, QRectF(horizontalInset, y + (rowHeight - dotSize) / 2, dotSize, dotSize),
                theme.color(colorToken(group(sourceClass))),
                QRectF(horizontalInset + dotSize + dotSpacing, y, width, rowHeight), text};
        scene.rows.push_back(row);
        y += rowHeight + rowSpacing;
    }
    if (!scene.rows.empty()) {
        // The loop adds a gap after each row, so the last one is taken back. Two rows of 14 give 8
        // + 14 + 4 + 14 + 8 = 48; with no rows only the insets remain.
        y -= rowSpacing;
    }
    scene.size = QSizeF(horizontalInset * 2 + dotSize + dotSpacing + labelWidth, y + verticalInset);
    if (direction == Qt::RightToLeft) {
        // Mirrors each rectangle within the card, which needs the final width and so comes after
        // the loop. In a card 100 wide a dot from 12 to 20 moves to 80 to 88, again 12 from its
        // edge.
        const qreal width = scene.size.width();
        for (Row& row : scene.rows) {
            row.dot.moveLeft(width - row.dot.right());
            row.label.moveLeft(width - row.label.right());
        }
    }
    return scene;
}

TajweedHoverCard::TajweedHoverCard(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    TarviloShadow::pop.applyTo(*this);
}

void TajweedHoverCard::setContent(std::vector<TajweedSourceClass> classes,
                                  std::function<QString(TajweedSourceClass)> ruleName,
                                  Qt::LayoutDirection direction) {
    classes_ = std::move(classes);
    ruleName_ = std::move(ruleName);
    direction_ = direction;
    QStringList names;
    for (const TajweedSourceClass sourceClass : classes_) {
        names.append(ruleName_ ? ruleName_(sourceClass) : QString());
    }
    // One accessible element for the whole card.
    setAccessibleName(names.join(QStringLiteral(", ")));
    // sizeHint() lays out the stored fields, so they must be set first.
    resize(sizeHint());
    update();
}

TajweedHoverCard::Scene TajweedHoverCard::scene() const {
    return layout(classes_, ruleName_, direction_, TarviloTheme::of(this));
}

QSize TajweedHoverCard::sizeHint() const {
    const QSizeF size = scene().size;
    return QSize(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())));
}

bool TajweedHoverCard::event(QEvent* event) {
    if (event->type() == TarviloTheme::changedEventType()) {
        update();
    }
    return QWidget::event(event);
}

void TajweedHoverCard::paintEvent(QPaintEvent*) {
    const Scene scene = this->scene();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // Half a unit of inset keeps the 1 unit border, centred on the path, inside the widget.
    card.addRoundedRect(QRectF(QPointF(0, 0), scene.size).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius,
                        cornerRadius);
    painter.fillPath(card, scene.fill);
    painter.setPen(QPen(scene.border, 1));
    painter.drawPath(card);
    painter.setFont(TarviloTextStyle(TarviloTextStyle::caption).format().font);
    for (const Row& row : scene.rows) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(row.dotColor);
        painter.drawEllipse(row.dot);
        painter.setPen(scene.textColor);
        painter.drawText(row.label, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, row.text);
    }
}

} // namespace tarvilo
