/*
 * Measures, places and paints one list row. texts() builds four text blocks, layout() fits them to
 * the row width and returns a Scene of rectangles and colours, and paint() draws the blocks at
 * those places. layout() changes the blocks and may replace the number's block, so paint() needs
 * the same Texts that produced its Scene. The static functions take all their input as parameters,
 * and the widget's own methods rebuild the blocks from its fields on each call.
 */
#include "design/components/SurahItem.h"

#include "design/components/TarviloAccessibility.h"
#include "design/components/TarviloShapePainter.h"
#include "design/components/TarviloVisualRect.h"
#include "design/tokens/TarviloComponentMetrics.h"
#include "design/tokens/TarviloRadius.h"
#include "design/tokens/TarviloSpacing.h"
#include "design/tokens/TarviloTextStyle.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tarvilo {

namespace {

using SurahItemMetrics = TarviloComponentMetrics;

// Used both for the column's height and for the detail's position, which must agree for the column
// to stay centred.
constexpr qreal kLineGap = 4;
constexpr qreal kDiamondCornerRadius = 2;
constexpr qreal kDiamondLineWidth = 2;
constexpr qreal kNumberMinimumScale = 0.7;
/// The share of the text room the Arabic name may take when the names do not both fit.
constexpr qreal kArabicShare = 0.45;

// Scales the style's pixel size and converts it to points for the font. A scale of exactly 1 skips
// the conversion and keeps the style's format as it is.
TarviloTextFormat numberFormat(qreal scale) {
    const TarviloTextStyle style = TarviloTextStyle::label;
    TarviloTextFormat format = style.format();
    if (scale != 1) {
        format.font.setPointSizeF(TarviloTextStyle::pointSizeForPixels(style.spec().size * scale));
    }
    return format;
}

} // namespace

// The Arabic name is set right to left whatever the row's direction, while the Latin name and the
// detail follow it. The number starts at full size, and layout() may shrink it.
SurahItem::Texts SurahItem::texts(int number, const QString& latinName, const QString& detail,
                                  const QString& arabicName, Qt::LayoutDirection direction) {
    return {TarviloTextBlock(latinName, TarviloTextStyle(TarviloTextStyle::bodyStrong).format(),
                             Qt::AlignLeading, direction),
            TarviloTextBlock(detail, TarviloTextStyle(TarviloTextStyle::caption).format(), Qt::AlignLeading,
                             direction),
            TarviloTextBlock(arabicName, TarviloTextStyle(TarviloTextStyle::quranLabel).format(),
                             Qt::AlignLeading, Qt::RightToLeft),
            TarviloTextBlock(QString::number(number), numberFormat(1), Qt::AlignHCenter)};
}

// Works in a fixed order: widths are shared out, the texts are laid out in them, their heights
// give the row height, and only then can anything be centred vertically.
SurahItem::Scene SurahItem::layout(Texts& texts, qreal width, bool isCurrent, TarviloTheme theme,
                                   Qt::LayoutDirection direction) {
    const qreal padX = spacingValue(TarviloSpacing::space3);
    const qreal padY = spacingValue(TarviloSpacing::space2);
    // With padding and gaps of 12 and a diamond of 40, a row 360 wide leaves 360 - 24 - 40 - 48 =
    // 248 for the names. Below a width of 112 the room is held at 0.
    const qreal gap = spacingValue(TarviloSpacing::space3);
    const qreal side = SurahItemMetrics::surahDiamondSize;
    // Diamond, 12, text column, 12, a spacer of at least 12, 12, Arabic name.
    const qreal room = std::max<qreal>(0, width - 2 * padX - side - 4 * gap);
    const qreal columnNatural = std::max(texts.latinName.naturalWidth(), texts.detail.naturalWidth());
    const qreal arabicNatural = texts.arabicName.naturalWidth();
    // With a room of 200, a column of 150 and an Arabic name of 120 do not fit, so the Arabic name
    // gets min(120, 90) = 90 and the column 110. An Arabic name of 60 is under the cap and keeps
    // its 60, leaving 140.
    const qreal arabicWidth =
        columnNatural + arabicNatural <= room ? arabicNatural : std::min(arabicNatural, room * kArabicShare);
    const qreal columnWidth = std::max<qreal>(0, room - arabicWidth);
    texts.latinName.layout(columnWidth);
    texts.detail.layout(columnWidth);
    texts.arabicName.layout(arabicWidth);
    const qreal columnHeight = texts.latinName.size().height() + kLineGap + texts.detail.size().height();
    const qreal arabicHeight = texts.arabicName.size().height();
    // The tallest of diamond, text column and Arabic name sets the height, so wrapped names make
    // the row grow past its minimum.
    const qreal height = std::max(SurahItemMetrics::surahItemMinHeight,
                                  std::max({side, columnHeight, arabicHeight}) + 2 * padY);

    Scene scene;
    scene.size = QSizeF(width, height);
    scene.background = QRectF(QPointF(0, 0), scene.size);
    scene.cornerRadius = TarviloRadius(TarviloRadius::md).value();
    if (isCurrent) {
        scene.fill = theme.color(TarviloColorToken::hlAyah);
    }
    // Rectangles below are worked out for a left-to-right row and pass through here to be placed
    // for the actual direction.
    const auto visual = [&](const QRectF& rect) { return TarviloVisualRect::of(direction, width, rect); };

    Diamond& diamond = scene.diamond;
    diamond.frame = visual(QRectF(padX, (height - side) / 2, side, side));
    const qreal inset = side * SurahItemMetrics::surahDiamondInsetRatio;
    // A square turned by 45 degrees becomes about 1.414 times as wide. To stay inside a frame of
    // 40, a sharp-cornered square may have a side of at most 28.3, which is an inset of about 5.9
    // on each side.
    diamond.square = diamond.frame.adjusted(inset, inset, -inset, -inset);
    diamond.cornerRadius = kDiamondCornerRadius;
    diamond.lineWidth = kDiamondLineWidth;
    diamond.lineColor = theme.color(TarviloColorToken::gold);
    // The number shrinks (down to 0.7 of its size) to fit the diamond's inner width, and is cut beyond.
    const qreal numberWidth = texts.number.naturalWidth();
    // Laid out before scaling because the text height decides how much width the diamond offers.
    texts.number.layout(0, false);
    const qreal textHeight = texts.number.size().height();
    const qreal inner = SurahItemMetrics::surahDiamondInnerTextWidth(textHeight);
    // With an inner width of 20, a number 25 wide gets a scale of 0.8 and fits. One 40 wide would
    // need 0.5, is held at 0.7, and stays about 28 wide.
    const qreal scale = numberWidth <= inner ? 1 : std::max(kNumberMinimumScale, inner / numberWidth);
    if (scale != 1) {
        // The new block has no layout yet, so it is laid out again before its size is read. It
        // replaces the caller's block, which is how the smaller number reaches paint().
        texts.number = TarviloTextBlock(texts.number.text(), numberFormat(scale), Qt::AlignHCenter);
        texts.number.layout(0, false);
    }
    const QSizeF numberSize = texts.number.size();
    // Checked on the measured size, since a scaled font need not shrink in exact proportion.
    diamond.numberClipped = numberSize.width() > inner;
    // paint() clips to this box, so its width is limited to the inner width and never goes below
    // 0.
    const QSizeF shown(std::min(numberSize.width(), std::max<qreal>(0, inner)), numberSize.height());
    diamond.number = QRectF(diamond.frame.center() - QPointF(shown.width() / 2, shown.height() / 2), shown);
    diamond.numberFontSize = TarviloTextStyle(TarviloTextStyle::label).spec().size * scale;
    diamond.numberColor = theme.color(TarviloColorToken::text);

    const qreal columnX = padX + side + gap;
    const qreal columnTop = (height - columnHeight) / 2;
    scene.latinName = visual(QRectF(columnX, columnTop, columnWidth, texts.latinName.size().height()));
    scene.detail = visual(QRectF(columnX, columnTop + texts.latinName.size().height() + kLineGap, columnWidth,
                                 texts.detail.size().height()));
    scene.latinColor = theme.color(TarviloColorToken::text);
    scene.detailColor = theme.color(TarviloColorToken::textMuted);
    // Placed from the trailing edge. As the column and the Arabic name together use up the room,
    // three gaps remain between them: in a row 360 wide with an Arabic name of 60, the column ends
    // at 252 and the name starts at 288.
    scene.arabicName =
        visual(QRectF(width - padX - arabicWidth, (height - arabicHeight) / 2, arabicWidth, arabicHeight));
    scene.arabicColor = theme.color(TarviloColorToken::inkQuran);
    return scene;
}

SurahItem::SurahItem(int number, const QString& latinName, const QString& detail, const QString& arabicName,
                     bool isCurrent, QWidget* parent)
    : QAbstractButton(parent), number_(number), latinName_(latinName), detail_(detail),
      arabicName_(arabicName), isCurrent_(isCurrent) {
    TarviloAccessibility::install();
    TarviloAccessibility::setSelected(*this, isCurrent);
    // The row paints its texts itself and has no child labels, so this joined name carries all of
    // them to a screen reader.
    setAccessibleName(
        QStringList{qtTrId("design.surahItem.number").arg(number), latinName, detail, arabicName}.join(
            QStringLiteral(", ")));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void SurahItem::setCurrent(bool isCurrent) {
    if (isCurrent == isCurrent_) {
        return;
    }
    isCurrent_ = isCurrent;
    TarviloAccessibility::setSelected(*this, isCurrent);
    // The current state affects only the fill, not the size, so a repaint is enough and no new
    // layout is requested.
    update();
}

SurahItem::Texts SurahItem::texts() const {
    return texts(number_, latinName_, detail_, arabicName_, layoutDirection());
}

SurahItem::Scene SurahItem::scene() const {
    Texts blocks = texts();
    return layout(blocks, width(), isCurrent_, TarviloTheme::of(this), layoutDirection());
}

QSize SurahItem::sizeHint() const {
    Texts blocks = texts();
    // Reverses the room calculation in layout(), so a change to the gaps there must be made here
    // too. Names of 100 and 60 give 160 + 24 + 40 + 48 = 272, which layout() turns back into a
    // room of 160. Rounding up keeps a fraction from making the names miss the fit.
    const qreal natural = std::max(blocks.latinName.naturalWidth(), blocks.detail.naturalWidth()) +
                          blocks.arabicName.naturalWidth();
    const int width = static_cast<int>(std::ceil(natural + 2 * spacingValue(TarviloSpacing::space3) +
                                                 SurahItemMetrics::surahDiamondSize +
                                                 4 * spacingValue(TarviloSpacing::space3)));
    return {width, heightForWidth(width)};
}

QSize SurahItem::minimumSizeHint() const {
    // Only the fixed parts count here, 24 + 40 + 48 = 112, which leaves the names no room at all.
    const int width =
        static_cast<int>(2 * spacingValue(TarviloSpacing::space3) + SurahItemMetrics::surahDiamondSize +
                         4 * spacingValue(TarviloSpacing::space3));
    return {width, static_cast<int>(SurahItemMetrics::surahItemMinHeight)};
}

int SurahItem::heightForWidth(int width) const {
    Texts blocks = texts();
    // The direction can be left out because it moves rectangles sideways and has no effect on the
    // height.
    return static_cast<int>(
        std::ceil(layout(blocks, width, isCurrent_, TarviloTheme::of(this)).size.height()));
}

void SurahItem::paintEvent(QPaintEvent*) {
    Texts blocks = texts();
    const Scene look = layout(blocks, width(), isCurrent_, TarviloTheme::of(this), layoutDirection());
    QPainter painter(this);
    paint(painter, look, blocks);
}

void SurahItem::paint(QPainter& painter, const Scene& look, const Texts& blocks) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (look.fill) {
        TarviloShapePainter::fill(painter, look.background, look.cornerRadius, *look.fill);
    }
    const Diamond& diamond = look.diamond;
    painter.save();
    // The origin moves to the frame's centre before the turn, and the square is shifted back by
    // that centre. Without both, the square would swing around the row's corner instead of turning
    // in place.
    painter.translate(diamond.frame.center());
    painter.rotate(45);
    TarviloShapePainter::strokeInside(painter, diamond.square.translated(-diamond.frame.center()),
                                      diamond.cornerRadius, diamond.lineColor, diamond.lineWidth);
    painter.restore();

    painter.save();
    painter.setClipRect(diamond.number);
    // Centres the full text on the box, so a number that is too wide loses the same amount on both
    // sides: 28 in a box of 20 loses 4 on each.
    const QPointF numberOrigin(diamond.number.center().x() - blocks.number.size().width() / 2,
                               diamond.number.top());
    blocks.number.draw(painter, numberOrigin, diamond.numberColor);
    painter.restore();

    blocks.latinName.draw(painter, look.latinName.topLeft(), look.latinColor);
    blocks.detail.draw(painter, look.detail.topLeft(), look.detailColor);
    blocks.arabicName.draw(painter, look.arabicName.topLeft(), look.arabicColor);
    painter.restore();
}

} // namespace tarvilo
