/*
 * Measures, paints and tracks the state of a selectable card. blocks() builds the text blocks,
 * layout() wraps them to the column width and returns a Scene with each box and colour, and
 * paintEvent() draws that Scene. sizeHint() and heightForWidth() go through the same layout(), so
 * the height a card asks for is the one its painted texts need. The focus ring lies outside the
 * card's bounds and is therefore a separate widget, created in the constructor and deleted in the
 * destructor.
 */
#include "design/components/OptionCard.h"

#include "design/components/TarviloAccessibility.h"
#include "design/components/TarviloFocusRing.h"
#include "design/components/TarviloShapePainter.h"
#include "design/components/TarviloSymbol.h"
#include "design/components/TarviloVisualRect.h"
#include "design/tokens/TarviloComponentMetrics.h"
#include "design/tokens/TarviloRadius.h"
#include "design/tokens/TarviloSpacing.h"
#include "design/tokens/TarviloTextStyle.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tarvilo {

namespace {

using OptionCardMetrics = TarviloComponentMetrics;

constexpr qreal kOptionCardLineGap = 4;
// Used both for the ring in the Scene and for the ring widget, so that the two describe the same
// outline.
constexpr qreal kFocusOutset = 4;

/// Lays out the title and subtitle in `width`, 4 apart; returns the column's height.
qreal stackTexts(TarviloTextBlock& title, TarviloTextBlock* subtitle, qreal width) {
    // The width is set before the height is read, because wrapping decides how many lines the text
    // takes.
    title.layout(width);
    if (subtitle == nullptr) {
        return title.size().height();
    }
    subtitle->layout(width);
    return title.size().height() + kOptionCardLineGap + subtitle->size().height();
}

} // namespace

// Depends on its arguments alone, but changes the text blocks: they are left wrapped to the column
// width, ready to be drawn at the positions in the returned Scene. Boxes are worked out left to
// right first and converted for the direction at the end.
OptionCard::Scene OptionCard::layout(Style style, qreal width, TarviloTextBlock& title,
                                     TarviloTextBlock* subtitle, TarviloTheme theme, bool selected,
                                     bool enabled, bool focused, Qt::LayoutDirection direction) {
    Scene scene;
    const bool wide = style == Style::wide;
    const qreal padX = wide ? spacingValue(TarviloSpacing::space4) : spacingValue(TarviloSpacing::space2);
    const qreal padY = spacingValue(TarviloSpacing::space3);
    const qreal gap = spacingValue(TarviloSpacing::space3);
    // Wide: text column, 12, a spacer of at least 12, 12, the indicator.
    const qreal indicatorRoom = wide ? 3 * gap + OptionCardMetrics::optionIndicatorSize : 0;
    // If padX were 16 and the indicator 24, the indicator's room would be 3 × 12 + 24 = 60, and a
    // card 300 wide would leave 300 - 32 - 60 = 208 for the texts. The lower bound keeps a very
    // narrow card from passing a negative width to the text layout.
    const qreal columnWidth = std::max<qreal>(0, width - 2 * padX - indicatorRoom);
    const qreal columnHeight = stackTexts(title, subtitle, columnWidth);
    // On a wide card the indicator may be taller than the text, so the larger of the two sets the
    // height.
    const qreal contentHeight =
        wide ? std::max(columnHeight, OptionCardMetrics::optionIndicatorSize) : columnHeight;
    // The minimum applies to the whole card, padding included, so short texts do not grow it until
    // text and padding together pass that minimum.
    const qreal height = std::max(OptionCardMetrics::optionCardMinHeight, contentHeight + 2 * padY);
    scene.size = QSizeF(width, height);
    scene.shape = QRectF(QPointF(0, 0), scene.size);
    scene.cornerRadius = TarviloRadius(TarviloRadius::md).value();

    // Converts a left-to-right box to its place under the given direction. Each box should pass
    // through it once, as a second pass would mirror it back.
    const auto visual = [&](const QRectF& rect) { return TarviloVisualRect::of(direction, width, rect); };
    // The texts are aligned inside their column: to its leading edge on a wide card, centred on a compact
    // one.
    const qreal columnTop = (height - columnHeight) / 2;
    scene.title = visual(QRectF(QPointF(padX, columnTop), QSizeF(columnWidth, title.size().height())));
    if (subtitle != nullptr) {
        scene.subtitle = visual(QRectF(QPointF(padX, columnTop + title.size().height() + kOptionCardLineGap),
                                       QSizeF(columnWidth, subtitle->size().height())));
    }

    // Selection changes colours, the border and the indicator's look, but enters no size above, so
    // a selected card is as tall as an unselected one.
    scene.fill = theme.color(selected ? TarviloColorToken::sageSoft : TarviloColorToken::paperRaised);
    scene.border = theme.color(selected ? TarviloColorToken::sage : TarviloColorToken::border);
    scene.borderWidth = selected ? OptionCardMetrics::selectedStrokeWidth : OptionCardMetrics::strokeWidth;
    scene.titleColor = theme.color(TarviloColorToken::text);
    scene.subtitleColor = theme.color(TarviloColorToken::textMuted);

    if (wide) {
        Indicator indicator;
        const qreal side = OptionCardMetrics::optionIndicatorSize;
        // Measured from the trailing edge and centred on the card's full height, not on the text
        // column.
        indicator.circle = visual(QRectF(width - padX - side, (height - side) / 2, side, side));
        indicator.selected = selected;
        indicator.color = theme.color(selected ? TarviloColorToken::sage : TarviloColorToken::border);
        // A selected indicator is a filled disc with no ring, hence the zero.
        indicator.ringWidth = selected ? 0 : OptionCardMetrics::selectedStrokeWidth;
        if (selected) {
            const qreal check = TarviloTextStyle(TarviloTextStyle::label).spec().size;
            // Centred on the circle, which has already been converted for the direction, so this
            // box must not go through visual() again.
            indicator.check =
                QRectF(indicator.circle.center() - QPointF(check / 2, check / 2), QSizeF(check, check));
            indicator.checkColor = theme.color(TarviloColorToken::onSage);
        }
        scene.indicator = indicator;
    }
    if (focused) {
        // Reaches outside the card: a card of 200 by 60 gets a ring box from (-4, -4) measuring
        // 208 by 68.
        scene.focusRing = scene.shape.adjusted(-kFocusOutset, -kFocusOutset, kFocusOutset, kFocusOutset);
    }
    scene.focusRingColor = theme.color(TarviloColorToken::sageInk);
    scene.opacity = enabled ? 1.0 : OptionCardMetrics::disabledOpacity;
    return scene;
}

OptionCard::OptionCard(const QString& title, const std::optional<QString>& subtitle, bool isSelected,
                       Style style, QWidget* parent)
    : QAbstractButton(parent), title_(title), subtitle_(subtitle), selected_(isSelected), style_(style) {
    TarviloAccessibility::install();
    TarviloAccessibility::setSelected(*this, isSelected);
    // Title and subtitle are read as one name, such as "Title, Subtitle", since both are painted
    // and not child widgets.
    setAccessibleName(subtitle ? title + QStringLiteral(", ") + *subtitle : title);
    setFocusPolicy(Qt::TabFocus);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The texts wrap, so the height follows from the width; this agrees with hasHeightForWidth().
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    ring_ = new TarviloFocusRing(*this, kFocusOutset, TarviloRadius(TarviloRadius::md).value());
}

OptionCard::~OptionCard() {
    // The ring is a sibling and not a child, so destroying the card would not remove it. If the
    // shared parent has already deleted it, the QPointer is null and the delete does nothing.
    delete ring_.data();
}

void OptionCard::setSelected(bool selected) {
    if (selected == selected_) {
        return;
    }
    // The stored flag and the accessible state must change together, as they do in the
    // constructor: one drives painting, the other what assistive tools see.
    selected_ = selected;
    TarviloAccessibility::setSelected(*this, selected);
    // The size does not depend on the selection, so a repaint is enough and the surrounding layout
    // need not run again.
    update();
}

// Builds new blocks at each call because layout() modifies the ones it is given, and because the
// layout direction may have changed since the last call.
OptionCard::Blocks OptionCard::blocks() const {
    const Qt::Alignment alignment = style_ == Style::wide ? Qt::AlignLeading : Qt::AlignHCenter;
    Blocks blocks{TarviloTextBlock(title_, TarviloTextStyle(TarviloTextStyle::bodyStrong).format(), alignment,
                                   layoutDirection()),
                  std::nullopt};
    if (subtitle_) {
        blocks.subtitle = TarviloTextBlock(*subtitle_, TarviloTextStyle(TarviloTextStyle::caption).format(),
                                           alignment, layoutDirection());
    }
    return blocks;
}

OptionCard::Scene OptionCard::sceneAt(qreal width) const {
    // These blocks live only for the measurement and are dropped on return, so the Scene alone is
    // not enough to draw the texts.
    Blocks texts = blocks();
    return layout(style_, width, texts.title, texts.subtitle ? &*texts.subtitle : nullptr,
                  TarviloTheme::of(this), selected_, isEnabled(), hasFocus(), layoutDirection());
}

OptionCard::Scene OptionCard::scene() const {
    return sceneAt(width());
}

QSize OptionCard::sizeHint() const {
    Blocks texts = blocks();
    qreal natural = texts.title.naturalWidth();
    if (texts.subtitle) {
        natural = std::max(natural, texts.subtitle->naturalWidth());
    }
    // Has to add up to the same padding and indicator room that layout() subtracts, or the texts
    // would wrap at the preferred width.
    const qreal chrome = style_ == Style::wide ? 2 * spacingValue(TarviloSpacing::space4) +
                                                     3 * spacingValue(TarviloSpacing::space3) +
                                                     OptionCardMetrics::optionIndicatorSize
                                               : 2 * spacingValue(TarviloSpacing::space2);
    // Rounded up so the column is at least as wide as the longest text: with a natural width of
    // 100.4 and 92 around it, 192.4 becomes 193 and the column gets 101.
    const int width = static_cast<int>(std::ceil(natural + chrome));
    return {width, heightForWidth(width)};
}

QSize OptionCard::minimumSizeHint() const {
    // A constant floor that measures no text, so long titles do not stop the card from being made
    // narrow.
    return {static_cast<int>(2 * spacingValue(TarviloSpacing::space4)),
            static_cast<int>(OptionCardMetrics::optionCardMinHeight)};
}

int OptionCard::heightForWidth(int width) const {
    // Runs the complete layout for the width asked about, without touching the widget's own size;
    // rounding up keeps the last line from being clipped.
    return static_cast<int>(std::ceil(sceneAt(width).size.height()));
}

void OptionCard::paintEvent(QPaintEvent*) {
    // Calls layout() directly instead of scene(), because the blocks drawn below must be the very
    // ones that were wrapped to the column width.
    Blocks texts = blocks();
    const Scene look = layout(style_, width(), texts.title, texts.subtitle ? &*texts.subtitle : nullptr,
                              TarviloTheme::of(this), selected_, isEnabled(), hasFocus(), layoutDirection());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Applies to what is painted afterwards, so it comes before the first shape and a disabled
    // card fades as a whole.
    painter.setOpacity(look.opacity);
    // The order is the stacking: the border goes over the fill, and the texts and indicator over
    // both.
    TarviloShapePainter::fill(painter, look.shape, look.cornerRadius, look.fill);
    TarviloShapePainter::strokeInside(painter, look.shape, look.cornerRadius, look.border, look.borderWidth);
    texts.title.draw(painter, look.title.topLeft(), look.titleColor);
    if (look.subtitle && texts.subtitle) {
        texts.subtitle->draw(painter, look.subtitle->topLeft(), look.subtitleColor);
    }
    if (look.indicator) {
        const Indicator& indicator = *look.indicator;
        if (indicator.selected) {
            // Without this the disc would get an outline in the painter's current pen.
            painter.setPen(Qt::NoPen);
            painter.setBrush(indicator.color);
            painter.drawEllipse(indicator.circle);
            TarviloSymbol::paint(painter, QStringLiteral("checkmark"), indicator.check, indicator.checkColor);
        } else {
            // A pen is centred on its path, so the circle is drawn in by half the ring's width to
            // keep the outer edge on the box. With a ring of 2 on a circle of 24, the path is 22
            // across and the ring covers 20 to 24.
            const qreal half = indicator.ringWidth / 2;
            painter.setPen(QPen(indicator.color, indicator.ringWidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(indicator.circle.adjusted(half, half, -half, -half));
        }
    }
}

bool OptionCard::event(QEvent* event) {
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::FontChange) {
        // The text blocks depend on direction and fonts, so the parent layout is told to ask for
        // the size again. The event still goes on to the base class, which does its own handling.
        updateGeometry();
    }
    return QAbstractButton::event(event);
}

} // namespace tarvilo
