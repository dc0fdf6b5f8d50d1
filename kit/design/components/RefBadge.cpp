/*
 * Sizes and paints a reference text inside a filled capsule. The size hints, heightForWidth, scene
 * and paintEvent each take a fresh block from block() and send it through layout(), so measuring
 * and drawing share one geometry and no result is cached. layout() also changes the block it is
 * given, so the block that is drawn must be the one that was laid out.
 */
#include "design/components/RefBadge.h"

#include "design/components/TarviloShapePainter.h"
#include "design/tokens/TarviloSpacing.h"
#include "design/tokens/TarviloTextStyle.h"

#include <QPainter>
#include <cmath>
#include <limits>

namespace tarvilo {

namespace {

qreal paddingX() {
    return TarviloSpacing(TarviloSpacing::space3).value();
}
qreal paddingY() {
    return TarviloSpacing(TarviloSpacing::space1).value();
}

} // namespace

QString RefBadge::format(const QString& surahName, AyahRange ayah) {
    const QString ayahPart = ayah.lower == ayah.upper
                                 ? QString::number(ayah.lower)
                                 : QString::number(ayah.lower) + QChar(0x2013) + QString::number(ayah.upper);
    return QStringLiteral("QS. ") + surahName + QStringLiteral(": ") + ayahPart;
}

RefBadge::Scene RefBadge::layout(TarviloTextBlock& text, qreal maxWidth, TarviloTheme theme) {
    // The floor of 1 keeps the text width positive when maxWidth is below the two paddings: with a
    // padding of 12, a maxWidth of 20 would give 20 - 24 = -4.
    text.layout(std::max<qreal>(1, maxWidth - 2 * paddingX()));
    Scene scene;
    scene.text = QRectF(QPointF(paddingX(), paddingY()), text.size());
    scene.size = QSizeF(text.size().width() + 2 * paddingX(), text.size().height() + 2 * paddingY());
    scene.capsule = QRectF(QPointF(0, 0), scene.size);
    scene.fill = theme.color(TarviloColorToken::yellow);
    scene.textColor = theme.color(TarviloColorToken::onYellow);
    return scene;
}

RefBadge::RefBadge(const QString& surahName, AyahRange ayah, QWidget* parent)
    : QWidget(parent), surahName_(surahName), ayah_(ayah) {
    setAccessibleName(text());
    // Maximum lets a layout squeeze the badge below its size hint, but not stretch it past the
    // hint.
    QSizePolicy policy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

TarviloTextBlock RefBadge::block() const {
    return TarviloTextBlock(text(), TarviloTextStyle(TarviloTextStyle::label).format(), Qt::AlignLeading,
                            layoutDirection());
}

RefBadge::Scene RefBadge::scene() const {
    TarviloTextBlock text = block();
    return layout(text, width(), TarviloTheme::of(this));
}

QSize RefBadge::sizeHint() const {
    TarviloTextBlock text = block();
    // The huge width keeps the text from wrapping, and the division leaves headroom for arithmetic
    // on it. Rounding up matters: a natural width of 80.2 cut to 80 would leave the text too
    // little room and wrap it.
    const QSizeF size = layout(text, std::numeric_limits<qreal>::max() / 4, TarviloTheme::of(this)).size;
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

QSize RefBadge::minimumSizeHint() const {
    // Two of the four paddings surround the text, which leaves two paddings' width for the text
    // itself.
    return {static_cast<int>(4 * paddingX()), sizeHint().height()};
}

int RefBadge::heightForWidth(int width) const {
    TarviloTextBlock text = block();
    return static_cast<int>(std::ceil(layout(text, width, TarviloTheme::of(this)).size.height()));
}

void RefBadge::paintEvent(QPaintEvent*) {
    TarviloTextBlock text = block();
    const Scene look = layout(text, width(), TarviloTheme::of(this));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    TarviloShapePainter::fill(painter, look.capsule, look.capsule.height() / 2, look.fill);
    text.draw(painter, look.text.topLeft(), look.textColor);
}

} // namespace tarvilo
