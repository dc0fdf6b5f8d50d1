/*
 * Draws the skeleton cards and runs the animation that dims them. Geometry and colours come from
 * the static layout function, which needs no widget; paintEvent calls it afresh through scene(),
 * so nothing has to be invalidated on a resize or theme change beyond a repaint. Showing, hiding
 * and a change of the motion preference lead to updatePulse, which creates or deletes the
 * animation, and opacity() reads its current value while painting.
 */
#include "versereader/AyahListPlaceholder.h"

#include "design/components/TarviloShapePainter.h"
#include "platform/MotionPreference.h"

#include <QPainter>
#include <algorithm>

namespace tarvilo {

namespace {

constexpr qreal kCardRadius = 16;
constexpr qreal kCardHorizontalPadding = 24;
constexpr qreal kCardVerticalPadding = 16;
constexpr qreal kBadge = 28;
constexpr qreal kBadgeGap = 16;
constexpr qreal kArabicBar = 24;
constexpr qreal kArabicSpacing = 12;
constexpr qreal kTranslationTop = 4;
constexpr qreal kTranslationBar = 12;
constexpr qreal kPlaceholderTranslationSpacing = 8;
constexpr qreal kShortTranslationInset = 288;

/// Dims over the first half of a period and comes back over the second, easing in and out each way.
qreal pingPong(qreal progress) {
    static const QEasingCurve ease(QEasingCurve::InOutQuad);
    // A progress of 0.25 gives 0.5, which the curve leaves at 0.5, so the opacity then stands
    // halfway between its ends, at 0.75.
    const qreal way = progress < 0.5 ? progress * 2 : (1 - progress) * 2;
    return ease.valueForProgress(way);
}

} // namespace

qreal AyahListPlaceholder::secondBarInset(int index) {
    return index % 2 == 0 ? 240 : 144;
}

AyahListPlaceholder::Scene AyahListPlaceholder::layout(const QSizeF& size, TarviloTheme theme) {
    Scene scene;
    scene.paper = theme.color(TarviloColorToken::paper);
    scene.border = theme.color(TarviloColorToken::border);
    scene.cream = theme.color(TarviloColorToken::cream);
    const qreal width = std::max<qreal>(0, std::min(maximumWidth, size.width() - 2 * padding));
    const qreal left = (size.width() - width) / 2;
    // The bars and their gaps add up to 108, so a card is 140 high and the four cards start at 24,
    // 176, 328 and 480.
    const qreal barsHeight = kArabicBar + kArabicSpacing + kArabicBar + kArabicSpacing + kTranslationTop +
                             kTranslationBar + kPlaceholderTranslationSpacing + kTranslationBar;
    const qreal cardHeight = 2 * kCardVerticalPadding + std::max(kBadge, barsHeight);
    qreal y = padding;
    for (int index = 0; index < cardCount; ++index) {
        Card card;
        card.frame = QRectF(left, y, width, cardHeight);
        const qreal top = y + kCardVerticalPadding;
        card.badge = QRectF(left + kCardHorizontalPadding, top, kBadge, kBadge);
        const qreal barsLeft = card.badge.right() + kBadgeGap;
        // What is left of the card after the badge, its gap and both side paddings: 728 on a card
        // 820 wide.
        const qreal barsWidth = std::max<qreal>(0, card.frame.right() - kCardHorizontalPadding - barsLeft);
        const auto bar = [&](qreal top, qreal height, qreal leading, qreal trailing) {
            // The insets are fixed, so on a narrow card they can exceed the column; the bar then
            // shrinks to zero width instead of turning negative, and its left edge stops at the
            // column's end.
            const qreal barWidth = std::max<qreal>(0, barsWidth - leading - trailing);
            return QRectF(barsLeft + std::min(leading, barsWidth), top, barWidth, height);
        };
        qreal barTop = top;
        card.bars.push_back(bar(barTop, kArabicBar, 0, 0));
        barTop += kArabicBar + kArabicSpacing;
        card.bars.push_back(bar(barTop, kArabicBar, secondBarInset(index), 0));
        barTop += kArabicBar + kArabicSpacing + kTranslationTop;
        card.bars.push_back(bar(barTop, kTranslationBar, 0, 0));
        barTop += kTranslationBar + kPlaceholderTranslationSpacing;
        card.bars.push_back(bar(barTop, kTranslationBar, 0, kShortTranslationInset));
        scene.cards.push_back(card);
        y += cardHeight + cardSpacing;
    }
    return scene;
}

AyahListPlaceholder::AyahListPlaceholder(MotionPreference& motion, QWidget* parent)
    : QWidget(parent), motion_(&motion) {
    setAccessibleName(qtTrId("ayahlist.loading"));
    connect(&motion, &MotionPreference::reducesMotionChanged, this, &AyahListPlaceholder::updatePulse);
}

AyahListPlaceholder::Scene AyahListPlaceholder::scene() const {
    return layout(QSizeF(size()), TarviloTheme::of(this));
}

qreal AyahListPlaceholder::opacity() const {
    return pulse_ ? pulse_->currentValue().toReal() : 1.0;
}

void AyahListPlaceholder::updatePulse() {
    const bool runs = isVisible() && motion_ && !motion_->reducesMotion();
    // Nothing to do when the pulse already matches the wanted state, so repeated calls neither
    // restart it nor start a second one.
    if (runs == static_cast<bool>(pulse_)) {
        return;
    }
    if (!runs) {
        // Deleting the animation clears the QPointer, which makes opacity() return 1 for the
        // repaint that follows.
        delete pulse_.data();
        update();
        return;
    }
    auto* pulse = new QVariantAnimation(this);
    // One period dims and brightens again.
    pulse->setDuration(2 * pulseMilliseconds);
    pulse->setStartValue(1.0);
    pulse->setEndValue(dimOpacity);
    QEasingCurve curve;
    // The custom curve returns to 0 at the end of the period, so the value is back at full opacity
    // when the endless loop starts over and there is no jump.
    curve.setCustomType(&pingPong);
    pulse->setEasingCurve(curve);
    pulse->setLoopCount(-1);
    connect(pulse, &QVariantAnimation::valueChanged, this, [this] { update(); });
    pulse_ = pulse;
    pulse->start();
}

void AyahListPlaceholder::paintEvent(QPaintEvent*) {
    const Scene current = scene();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity());
    painter.setClipRect(rect());
    for (const Card& card : current.cards) {
        TarviloShapePainter::fill(painter, card.frame, kCardRadius, current.paper);
        TarviloShapePainter::strokeInside(painter, card.frame, kCardRadius, current.border, 1);
        // Save and restore keep the badge's pen and brush away from the bars and the next card.
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(current.cream);
        painter.drawEllipse(card.badge);
        painter.restore();
        for (const QRectF& bar : card.bars) {
            TarviloShapePainter::fill(painter, bar, bar.height() / 2, current.cream);
        }
    }
}

void AyahListPlaceholder::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Runs after the base handler; the visibility that updatePulse asks for has already changed
    // when Qt delivers this event.
    updatePulse();
}

void AyahListPlaceholder::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    updatePulse();
}

bool AyahListPlaceholder::event(QEvent* event) {
    if (event->type() == TarviloTheme::changedEventType()) {
        update();
    }
    return QWidget::event(event);
}

} // namespace tarvilo
