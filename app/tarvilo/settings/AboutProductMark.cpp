/*
 * Paints the product's wordmark on a rounded, filled background and shrinks the text when the
 * widget is narrow. The size hints and the scale start from the same text measurement, so the
 * widget asks for the width at which the text fits unscaled. Painting works the scale out again
 * from the current width, so no size is kept between calls.
 */
#include "settings/AboutProductMark.h"

#include "design/TarviloTheme.h"
#include "design/components/TarviloShapePainter.h"
#include "design/tokens/TarviloTextStyle.h"
#include "settings/SettingsAccessibility.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tarvilo {

namespace {

QFont markFont(qreal scale) {
    return TarviloTextStyle(TarviloTextStyle::logoIcon).font(scale);
}

QSizeF textSize(qreal scale) {
    const QFontMetricsF metrics(markFont(scale));
    return {metrics.horizontalAdvance(AboutProductMark::text),
            TarviloTextStyle(TarviloTextStyle::logoIcon).spec().lineHeight * scale};
}

} // namespace

const QString AboutProductMark::text = QStringLiteral("\u062A\u0631\u0641\u064A\u0644\u0648");

AboutProductMark::AboutProductMark(QWidget* parent) : QWidget(parent) {
    SettingsAccessibility::install();
    // The width may shrink below the hint but not grow past it, and the height stays at the hint.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

qreal AboutProductMark::scale(qreal width) {
    const qreal room = width - 2 * horizontalInset;
    const qreal natural = textSize(1).width();
    // The first test also avoids dividing by zero when the font gives the text no width.
    if (natural <= 0 || room >= natural) {
        return 1;
    }
    // A text 100 wide with room for 80 gets scale 0.8, unless minimumScale is larger; the floor
    // also covers widths smaller than the insets.
    return std::max(minimumScale, room / natural);
}

QSizeF AboutProductMark::naturalSize() {
    const QSizeF content = textSize(1);
    return {content.width() + 2 * horizontalInset, content.height() + 2 * verticalInset};
}

QSize AboutProductMark::sizeHint() const {
    const QSizeF size = naturalSize();
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

QSize AboutProductMark::minimumSizeHint() const {
    const QSizeF size = naturalSize();
    // Just the width uses the smallest scale; the height stays natural, so the mark keeps its
    // height while its text shrinks.
    return {static_cast<int>(std::ceil(textSize(minimumScale).width() + 2 * horizontalInset)),
            static_cast<int>(std::ceil(size.height()))};
}

void AboutProductMark::paintEvent(QPaintEvent*) {
    const TarviloTheme theme = TarviloTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    TarviloShapePainter::fill(painter, rect(), cornerRadius, theme.color(TarviloColorToken::sage));
    painter.setFont(markFont(scale(width())));
    painter.setPen(theme.color(TarviloColorToken::onSage));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text);
}

} // namespace tarvilo
