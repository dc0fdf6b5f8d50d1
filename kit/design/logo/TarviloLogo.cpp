/*
 * Stacks the mark and, when asked, a rule and the wordmark in one centred column. The static
 * `layout` does the arithmetic from a height and a measured text size, without a widget.
 * `sizeHint` rounds its size up, `scene` moves its rectangles to the middle of the widget's real
 * width, and `paintEvent` draws them. The rule and the wordmark are set together or not at all, so
 * a test of the rule stands for both.
 */
#include "design/logo/TarviloLogo.h"

#include "design/logo/TarviloLogoMetrics.h"
#include "design/logo/TarviloLogoShape.h"
#include "design/tokens/TarviloTextStyle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tarvilo {

namespace {

constexpr qreal kSpacing = 8;
constexpr qreal kRulePadding = 4;
constexpr qreal kRuleCornerRadius = 1.5;

} // namespace

const QString TarviloLogo::wordmarkText = QStringLiteral("Tarvilo by Brenmoor");

TarviloLogo::Scene TarviloLogo::layout(qreal height, bool showsWordmark, const QSizeF& wordmarkSize) {
    const QSizeF markSize(height * TarviloLogoShape::aspectRatio, height);
    Scene scene;
    qreal width = markSize.width();
    if (showsWordmark) {
        // The widest part sets the column's width. This must be final before `centred` is first
        // called, since the lambda reads it by reference: in a column 120 wide, a mark 50 wide
        // starts at x = 35.
        width = std::max({width, TarviloLogoMetrics::ruleWidth, wordmarkSize.width()});
    }
    const auto centred = [&](qreal top, const QSizeF& size) {
        return QRectF(QPointF((width - size.width()) / 2, top), size);
    };
    scene.mark = centred(0, markSize);
    qreal bottom = scene.mark.bottom();
    if (showsWordmark) {
        // The gap is 8 + 4 = 12 on both sides of the rule, so under a mark 60 high the rule starts
        // at y = 72.
        scene.rule = centred(bottom + kSpacing + kRulePadding,
                             QSizeF(TarviloLogoMetrics::ruleWidth, TarviloLogoMetrics::ruleHeight));
        scene.wordmark = centred(scene.rule->bottom() + kRulePadding + kSpacing, wordmarkSize);
        bottom = scene.wordmark->bottom();
    }
    scene.size = QSizeF(width, bottom);
    return scene;
}

TarviloLogo::TarviloLogo(TarviloLogoStyle style, qreal height, bool showsWordmark, QWidget* parent)
    : QWidget(parent), style_(style), height_(height), showsWordmark_(showsWordmark) {
    setAccessibleName(wordmarkText);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor TarviloLogo::ink(TarviloLogoStyle style, TarviloTheme theme) {
    return theme.color(style == TarviloLogoStyle::onSage ? TarviloColorToken::onSage
                                                         : TarviloColorToken::sageInk);
}

QSizeF TarviloLogo::wordmarkSize() const {
    const TarviloTextFormat format = TarviloTextStyle(TarviloTextStyle::wordmark).format();
    const QFontMetricsF metrics(format.font);
    // The line spacing is added to the height, and the text is drawn at the top of its rectangle,
    // so the extra space lies below it.
    return {metrics.horizontalAdvance(wordmarkText), metrics.height() + format.lineSpacing};
}

TarviloLogo::Scene TarviloLogo::scene() const {
    Scene scene = layout(height_, showsWordmark_, showsWordmark_ ? wordmarkSize() : QSizeF());
    // Negative when the widget is narrower than the column, which then overhangs equally on both
    // sides. There is no vertical shift: the column stays at the top.
    const qreal dx = (width() - scene.size.width()) / 2;
    scene.mark.translate(dx, 0);
    if (scene.rule) {
        scene.rule->translate(dx, 0);
        scene.wordmark->translate(dx, 0);
    }
    return scene;
}

QSize TarviloLogo::sizeHint() const {
    const QSizeF size = layout(height_, showsWordmark_, showsWordmark_ ? wordmarkSize() : QSizeF()).size;
    // Rounded up so that a fraction of a pixel is not cut off: a width of 120.2 asks for 121, and
    // `scene` then shifts the column by 0.4.
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

void TarviloLogo::paintEvent(QPaintEvent*) {
    const TarviloTheme theme = TarviloTheme::of(this);
    const QColor color = ink(style_, theme);
    const Scene layout = scene();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(TarviloLogoShape::path(layout.mark), color);
    if (layout.rule) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.color(TarviloColorToken::yellow));
        painter.drawRoundedRect(*layout.rule, kRuleCornerRadius, kRuleCornerRadius);
        const TarviloTextFormat format = TarviloTextStyle(TarviloTextStyle::wordmark).format();
        painter.setFont(format.font);
        // Text is drawn with the pen, which was switched off for the rule; without this line the
        // wordmark would not appear.
        painter.setPen(color);
        painter.drawText(*layout.wordmark, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                         wordmarkText);
    }
}

} // namespace tarvilo
