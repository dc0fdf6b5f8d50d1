/*
 * Lays out and paints a text button from one description of its look. layout() turns the title,
 * the primary flag, the theme and the enabled state into a Scene of boxes, colours and opacity.
 * Both sizeHint() and paintEvent() ask scene() for a fresh Scene, so the requested size and the
 * painted picture come from the same measurements, and the theme and enabled state are read anew
 * each time.
 */
#include "design/components/AyahMenuBarButton.h"

#include "design/components/TarviloShapePainter.h"
#include "design/tokens/TarviloComponentMetrics.h"
#include "design/tokens/TarviloRadius.h"
#include "design/tokens/TarviloSpacing.h"
#include "design/tokens/TarviloTextStyle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace tarvilo {

namespace {

// layout() measures with this font and paintEvent() draws with it; if the two differed, the title
// would no longer fit its box.
TarviloTextFormat titleFormat(bool isPrimary) {
    return TarviloTextStyle(isPrimary ? TarviloTextStyle::label : TarviloTextStyle::caption).format();
}

} // namespace

AyahMenuBarButton::Scene AyahMenuBarButton::layout(const QString& title, bool isPrimary, TarviloTheme theme,
                                                   bool enabled) {
    const qreal padX = TarviloSpacing(TarviloSpacing::space3).value();
    const qreal padY = TarviloSpacing(TarviloSpacing::space2).value();
    const QFontMetricsF metrics(titleFormat(isPrimary).font);
    Scene scene;
    scene.title = QRectF(padX, padY, metrics.horizontalAdvance(title), metrics.height());
    // The padding counts on both sides: a title 40 wide and 16 high, padded 12 by 8, gives a
    // button of 64 by 32.
    scene.size = QSizeF(scene.title.width() + 2 * padX, scene.title.height() + 2 * padY);
    // Without a highlight the fill stays empty, which tells paintEvent() to skip the background.
    if (isPrimary) {
        scene.fill = theme.color(TarviloColorToken::yellow);
    }
    scene.cornerRadius = TarviloRadius(TarviloRadius::sm).value();
    scene.titleColor = theme.color(isPrimary ? TarviloColorToken::onYellow : TarviloColorToken::onToolbar);
    scene.opacity = enabled ? 1.0 : TarviloComponentMetrics::disabledOpacity;
    return scene;
}

AyahMenuBarButton::AyahMenuBarButton(const QString& id, const QString& title, bool isPrimary,
                                     std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), id_(id), title_(title), isPrimary_(isPrimary) {
    setAccessibleName(title);
    setFocusPolicy(Qt::TabFocus);
    // Calling an empty std::function throws, so a button made without an action gets no
    // connection.
    if (action) {
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
    }
}

QSize AyahMenuBarButton::sizeHint() const {
    const QSizeF size = scene().size;
    // Rounding up keeps a fractional text width from being cut off: 63.2 becomes 64.
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

void AyahMenuBarButton::paintEvent(QPaintEvent*) {
    const Scene look = scene();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(look.opacity);
    if (look.fill) {
        TarviloShapePainter::fill(painter, QRectF(rect()), look.cornerRadius, *look.fill);
    }
    painter.setFont(titleFormat(isPrimary_).font);
    painter.setPen(look.titleColor);
    painter.drawText(look.title, Qt::AlignCenter | Qt::TextSingleLine, title_);
}

} // namespace tarvilo
