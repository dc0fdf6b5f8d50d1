/*
 * Measures and paints a checkable tab button with the same text style in both places. The title is
 * laid out at its natural width for the size hint, and at the button's full width for painting,
 * where it can be centred.
 */
#include "navigation/TableOfContentsTabButton.h"

#include "design/TarviloTheme.h"
#include "design/components/TarviloTextBlock.h"
#include "design/tokens/TarviloTextStyle.h"

#include <QPainter>
#include <cmath>

namespace tarvilo {

TableOfContentsTabButton::TableOfContentsTabButton(const QString& title, QWidget* parent)
    : QAbstractButton(parent) {
    setText(title);
    setCheckable(true);
    // Auto-exclusive buttons uncheck one another only among siblings, so the tabs of one picker
    // need the same parent.
    setAutoExclusive(true);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize TableOfContentsTabButton::sizeHint() const {
    TarviloTextBlock title(text(), TarviloTextStyle(TarviloTextStyle::label).format());
    title.layout(title.naturalWidth(), false);
    // Rounding up keeps fractional text sizes from being cut: a title of 41.3 by 17.5 gives 58 by
    // 34.
    return QSize(static_cast<int>(std::ceil(title.naturalWidth())) + 16,
                 static_cast<int>(std::ceil(title.size().height() + 2 * verticalPadding)));
}

void TableOfContentsTabButton::paintEvent(QPaintEvent*) {
    const TarviloTheme theme = TarviloTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.color(TarviloColorToken::paperRaised));
        painter.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    }
    TarviloTextBlock title(text(), TarviloTextStyle(TarviloTextStyle::label).format(), Qt::AlignHCenter,
                           layoutDirection());
    title.layout(width(), false);
    title.draw(painter, QPointF(0, (height() - title.size().height()) / 2),
               theme.color(TarviloColorToken::text));
}

} // namespace tarvilo
