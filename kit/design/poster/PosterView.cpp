/*
 * Lays out an ayah poster as a scene of positioned text blocks, rectangles and colours, then
 * paints that scene. The layout measures header, footer and card content first, derives the card's
 * height from the render mode, and only then assigns positions from top to bottom. Painting makes
 * no layout decisions, so the same scene can go to a widget or to another paint device. The widget
 * takes its fixed size from the scene and paints with the same glyph functions it holds.
 */
#include "design/poster/PosterView.h"

#include "design/TarviloTheme.h"
#include "design/components/FootnoteDivider.h"
#include "design/components/FootnoteMarkers.h"
#include "design/components/TarviloShapePainter.h"
#include "design/logo/TarviloLogoShape.h"
#include "design/poster/PosterArabicFlow.h"
#include "design/poster/PosterMetrics.h"
#include "design/tokens/TarviloFontFamily.h"
#include "design/tokens/TarviloTextStyle.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tarvilo {

namespace {

/// The interface family at a fixed pixel size, else the system face at the same size and weight.
class PosterFonts {
public:
    // The lookup happens once per object, so all labels of one layout share the same choice of
    // family.
    PosterFonts() : installed_(TarviloFontFamily(TarviloFontFamily::ui).installedName()) {}

    QFont font(qreal size, QFont::Weight weight) const {
        QFont font = installed_ ? QFont(*installed_) : TarviloFontFamily(TarviloFontFamily::ui).fallbackFont();
        // QFont's pixel size is an integer, so going through points preserves fractional sizes
        // such as a 13.6 footnote.
        font.setPointSizeF(TarviloTextStyle::pointSizeForPixels(size));
        font.setWeight(weight);
        font.setStyle(QFont::StyleNormal);
        return font;
    }

private:
    std::optional<QString> installed_;
};

/// A one-line label at its natural width, unless that passes `maxWidth`, where it wraps.
TarviloTextBlock label(const QString& text, const QFont& font, qreal maxWidth) {
    // With a natural width of 80 and a limit of 200 the block is laid out at 81; with a natural
    // width of 300 it wraps at 200. The floor of 1 keeps the width positive when the neighbours
    // have left no room, or less than none.
    TarviloTextBlock block(text, TarviloTextFormat{font, 0, 0}, Qt::AlignLeft, Qt::LeftToRight);
    // A point to spare, so the natural width never wraps its last word.
    block.layout(std::max<qreal>(1, std::min(block.naturalWidth() + 1, maxWidth)));
    return block;
}

/// Text with footnote markers shown as their raised, smaller labels, centred in `width`.
TarviloTextBlock markedText(const QString& text, const PosterFonts& fonts, qreal size, QFont::Weight weight,
                            qreal width) {
    // The callback supplies the font for whatever size a marker label needs, in the weight of the
    // surrounding text. The returned text and formats belong together and must go into the same
    // block.
    const FootnoteMarkers::Attributed attributed = FootnoteMarkers::attributed(
        text, size, [&fonts, weight](qreal labelSize) { return fonts.font(labelSize, weight); });
    TarviloTextBlock block(attributed.text, TarviloTextFormat{fonts.font(size, weight), 0, 0}, Qt::AlignHCenter,
                           Qt::LeftToRight, attributed.formats);
    block.layout(width);
    return block;
}

qreal textHeight(const TarviloTextBlock& block) {
    return block.size().height();
}

} // namespace

// Widths are settled before heights and heights before positions, because wrapped text has a
// height only once its width is known, and the card starts below the tallest header part.
PosterView::Scene PosterView::layout(const PosterModel& model, PosterRenderMode mode, const PosterGlyphs& glyphs) {
    // The light theme is fixed here, so the poster's colours do not follow the interface's theme.
    const TarviloTheme theme = TarviloTheme::light;
    const PosterFonts fonts;
    const qreal onSize = PosterMetrics::onBackgroundTextSize;
    const qreal width = PosterMetrics::canvasWidth;
    const qreal inner = width - 2 * padding;

    Scene scene;
    scene.canvas = theme.color(model.background.token());
    scene.onBackground = theme.color(TarviloColorToken::onSage);
    scene.cardColor = theme.color(TarviloColorToken::cream);
    scene.wordColor = theme.color(TarviloColorToken::inkQuran);
    scene.dividerColor = theme.color(TarviloColorToken::sage);
    scene.footnoteDividerColor = theme.color(TarviloColorToken::border);

    // Header: heading and part label on the left, the reference badge on the right.
    qreal badgeWidth = 0;
    qreal headerHeight = 0;
    // Without the switch or a surah name there is no badge; its width stays 0 and the left side
    // gets the whole inner width.
    if (model.elements.showsReference && model.surahName) {
        Badge badge;
        badge.text = TarviloTextBlock(RefBadge::format(*model.surahName, RefBadge::AyahRange::single(int(model.ayah))),
                                      TarviloTextStyle(TarviloTextStyle::label).format(), Qt::AlignLeft,
                                      Qt::LeftToRight);
        // The badge is measured first, within half the inner width, because what it takes limits
        // the part label and the heading.
        badge.look = RefBadge::layout(badge.text, inner / 2, theme);
        badgeWidth = badge.look.size.width();
        headerHeight = badge.look.size.height();
        scene.badge = std::move(badge);
    }
    // The 12 points keep the left-hand texts clear of the badge.
    const qreal leftRoom = inner - (scene.badge ? badgeWidth + 12 : 0);
    std::optional<TarviloTextBlock> part;
    qreal partWidth = 0;
    if (model.partLabel) {
        // The part label may take at most half of the left room, and the heading is then limited
        // to what remains.
        part = label(*model.partLabel, fonts.font(onSize, QFont::DemiBold), leftRoom / 2);
        // Includes the 8 points between heading and part label, so the heading's limit already
        // accounts for them.
        partWidth = part->layoutWidth() + 8;
        headerHeight = std::max(headerHeight, textHeight(*part));
    }
    TarviloTextBlock heading = label(model.labels.quranLabel, fonts.font(onSize, QFont::Bold), leftRoom - partWidth);
    headerHeight = std::max(headerHeight, textHeight(heading));
    const qreal headerTop = padding;
    // Captures the header height by reference, so it must be called only after the badge, part
    // label and heading have all raised that height.
    const auto centredTop = [&](qreal height) { return headerTop + (headerHeight - height) / 2; };
    scene.quranLabel = {heading, QPointF(padding, centredTop(textHeight(heading))), scene.onBackground};
    if (part) {
        scene.partLabel = Text{*part, QPointF(padding + heading.layoutWidth() + 8, centredTop(textHeight(*part))),
                               scene.onBackground};
    }
    if (scene.badge) {
        scene.badge->origin = QPointF(width - padding - badgeWidth, centredTop(scene.badge->look.size.height()));
    }

    // Footer: logo and product name on the left, the address on the right.
    const qreal logoWidth = PosterMetrics::footerLogoHeight * TarviloLogoShape::aspectRatio;
    // The address is measured before the product name, whose limit is what logo, address and the
    // gaps of 8 and 12 leave over.
    TarviloTextBlock url = label(model.labels.brandURL, fonts.font(onSize, QFont::DemiBold), inner / 2);
    TarviloTextBlock brand =
        label(model.labels.brandName, fonts.font(onSize, QFont::ExtraBold), inner - logoWidth - 8 - url.layoutWidth() - 12);
    const qreal footerHeight =
        std::max({PosterMetrics::footerLogoHeight, textHeight(brand), textHeight(url)});

    // Card content: the flow, the rule, the translation block, stacked 16 apart.
    const qreal contentWidth = inner - 2 * cardPadding;
    // Sizes and ascents run parallel to the model's words: index i means the same word in all
    // three when the frames are turned into scene words.
    std::vector<QSizeF> wordSizes;
    std::vector<qreal> ascents;
    const bool showsArabic = model.showsArabic();
    const bool showsTranslation = model.showsTranslation();
    const PosterArabicFlow flow(model.fontSizes.arabic);
    qreal flowHeight = 0;
    if (showsArabic) {
        for (const PosterArabicWord& word : model.arabic) {
            // Without a measuring function each word counts as zero-sized, and the layout still
            // completes.
            const PosterGlyphs::Metrics metrics =
                glyphs.measure ? glyphs.measure(word, model.fontSizes.arabic) : PosterGlyphs::Metrics{};
            wordSizes.emplace_back(metrics.width, metrics.ascent + metrics.descent);
            ascents.push_back(metrics.ascent);
        }
        // Only the height is needed; the width returned is the proposed content width.
        flowHeight = flow.sizeThatFits(wordSizes, contentWidth).height();
    }
    std::optional<TarviloTextBlock> translation;
    std::optional<TarviloTextBlock> footnotes;
    qreal translationHeight = 0;
    if (showsTranslation) {
        translation = markedText(*model.translation, fonts, model.fontSizes.translation, QFont::DemiBold, contentWidth);
        translationHeight = textHeight(*translation);
        if (!model.footnotes.isEmpty()) {
            footnotes = markedText(model.footnotes, fonts, model.fontSizes.footnote, QFont::Normal, contentWidth);
            // The rule's block has 8 points above and below it. These amounts must match the steps
            // of y when the footnotes are positioned, or the text would drift from the height
            // reserved for it.
            translationHeight += 8 + (FootnoteDivider::ruleHeight + 2 * FootnoteDivider::padding) + 8 +
                                 textHeight(*footnotes);
        }
    }
    std::vector<qreal> parts;
    if (showsArabic) {
        parts.push_back(flowHeight);
    }
    // The rule separates two blocks, so it counts only when both are present.
    if (showsArabic && showsTranslation) {
        parts.push_back(PosterMetrics::dividerHeight);
    }
    if (showsTranslation) {
        parts.push_back(translationHeight);
    }
    qreal contentHeight = 0;
    for (const qreal part : parts) {
        contentHeight += part;
    }
    // Spacing lies between parts: Arabic, rule and translation make three parts and two gaps. The
    // guard also keeps the unsigned subtraction from wrapping when there is no content.
    if (parts.size() > 1) {
        contentHeight += stackSpacing * qreal(parts.size() - 1);
    }

    const qreal cardTop = headerTop + headerHeight + stackSpacing;
    // These are the intrinsic heights, with the card wrapped around its content; fixed mode
    // replaces both.
    qreal cardHeight = contentHeight + 2 * cardPadding;
    qreal totalHeight = cardTop + cardHeight + stackSpacing + footerHeight + padding;
    if (mode == PosterRenderMode::fixed) {
        const qreal canvasHeight = model.format.canvasSize().height();
        // The card takes what header, footer and spacing leave of the canvas, regardless of the
        // content's height. The result is clamped at 0, while the total stays the canvas height.
        cardHeight = std::max<qreal>(0, canvasHeight - cardTop - stackSpacing - footerHeight - padding);
        totalHeight = canvasHeight;
    }
    scene.size = QSizeF(width, totalHeight);
    scene.card = QRectF(padding, cardTop, inner, cardHeight);

    // The content is centred in the card, which in `fixed` mode may be higher than it.
    qreal y = cardTop + (cardHeight - contentHeight) / 2;
    const qreal contentLeft = padding + cardPadding;
    if (showsArabic) {
        // The width must be the one used for measuring the flow, so that the lines break at the
        // same words and fill exactly the reserved height.
        const std::vector<QRectF> frames = flow.place(wordSizes, QRectF(contentLeft, y, contentWidth, flowHeight));
        for (std::size_t i = 0; i < frames.size(); ++i) {
            // The ascent travels with the frame because drawing needs the baseline, which the
            // frame alone does not give.
            scene.words.push_back({model.arabic[i], model.fontSizes.arabic, frames[i], ascents[i]});
        }
        y += flowHeight + stackSpacing;
    }
    if (showsArabic && showsTranslation) {
        // Centred on the canvas: 540 / 2 - 44 / 2 = 248, so the rule runs from 248 to 292.
        scene.divider = QRectF(width / 2 - PosterMetrics::dividerWidth / 2, y, PosterMetrics::dividerWidth,
                               PosterMetrics::dividerHeight);
        y += PosterMetrics::dividerHeight + stackSpacing;
    }
    if (translation) {
        scene.translation = Text{*translation, QPointF(contentLeft, y), theme.color(TarviloColorToken::text)};
        y += textHeight(*translation);
        if (footnotes) {
            y += 8;
            // The rule sits below its own padding; the next step of y then passes the rule and the
            // padding on both sides.
            scene.footnoteDivider = QRectF(width / 2 - FootnoteDivider::ruleWidth / 2, y + FootnoteDivider::padding,
                                           FootnoteDivider::ruleWidth, FootnoteDivider::ruleHeight);
            y += FootnoteDivider::ruleHeight + 2 * FootnoteDivider::padding + 8;
            scene.footnotes = Text{*footnotes, QPointF(contentLeft, y), theme.color(TarviloColorToken::textMuted)};
        }
    }

    // The footer follows the card in both modes. In fixed mode the card's height was chosen so
    // that the footer ends one padding above the canvas edge, unless that height was clamped to 0.
    const qreal footerTop = scene.card.bottom() + stackSpacing;
    const auto footerCentred = [&](qreal height) { return footerTop + (footerHeight - height) / 2; };
    scene.logo = QRectF(padding, footerCentred(PosterMetrics::footerLogoHeight), logoWidth,
                        PosterMetrics::footerLogoHeight);
    scene.brandName = {brand, QPointF(scene.logo.right() + 8, footerCentred(textHeight(brand))), scene.onBackground};
    // Subtracting the block's layout width puts its right edge at the padding, opposite the logo.
    scene.brandURL = {url, QPointF(width - padding - url.layoutWidth(), footerCentred(textHeight(url))),
                      scene.onBackground};
    return scene;
}

qreal PosterView::intrinsicHeight(const PosterModel& model, const PosterGlyphs& glyphs) {
    // Runs a complete layout, measuring each word again. The model's format has no influence,
    // since only fixed mode reads the canvas height.
    return layout(model, PosterRenderMode::intrinsic, glyphs).size.height();
}

// Pass the glyph functions that measured the scene: frames and ascents come from their metrics,
// and others could draw words beside their places. Later shapes cover earlier ones, so background
// comes before card and card before content.
void PosterView::paint(QPainter& painter, const Scene& scene, const PosterGlyphs& glyphs) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRectF(QPointF(0, 0), scene.size), scene.canvas);

    scene.quranLabel.block.draw(painter, scene.quranLabel.origin, scene.quranLabel.color);
    if (scene.partLabel) {
        scene.partLabel->block.draw(painter, scene.partLabel->origin, scene.partLabel->color);
    }
    if (scene.badge) {
        // The badge's look is relative to its own corner, so both capsule and text are shifted by
        // the badge's origin.
        const QRectF capsule = scene.badge->look.capsule.translated(scene.badge->origin);
        // A radius of half the height rounds the ends into semicircles.
        TarviloShapePainter::fill(painter, capsule, capsule.height() / 2, scene.badge->look.fill);
        scene.badge->text.draw(painter, scene.badge->origin + scene.badge->look.text.topLeft(),
                               scene.badge->look.textColor);
    }

    TarviloShapePainter::fill(painter, scene.card, cardRadius, scene.cardColor);
    if (glyphs.draw) {
        for (const Word& word : scene.words) {
            // The frame's top plus the ascent is the baseline: a top of 100 and an ascent of 30
            // put it at 130.
            glyphs.draw(painter, word.word, word.size, QPointF(word.frame.left(), word.frame.top() + word.ascent),
                        scene.wordColor);
        }
    }
    if (scene.divider) {
        TarviloShapePainter::fill(painter, *scene.divider, scene.divider->height() / 2, scene.dividerColor);
    }
    if (scene.translation) {
        scene.translation->block.draw(painter, scene.translation->origin, scene.translation->color);
    }
    if (scene.footnoteDivider) {
        painter.fillRect(*scene.footnoteDivider, scene.footnoteDividerColor);
    }
    if (scene.footnotes) {
        scene.footnotes->block.draw(painter, scene.footnotes->origin, scene.footnotes->color);
    }

    // The logo is a path filled directly here, with no child widget, so it also appears when the
    // scene is painted without a widget.
    painter.fillPath(TarviloLogoShape::path(scene.logo), scene.onBackground);
    scene.brandName.block.draw(painter, scene.brandName.origin, scene.brandName.color);
    scene.brandURL.block.draw(painter, scene.brandURL.origin, scene.brandURL.color);
    painter.restore();
}

PosterView::PosterView(PosterModel model, PosterRenderMode mode, PosterGlyphs glyphs, QWidget* parent)
    : QWidget(parent), model_(std::move(model)), mode_(mode), glyphs_(std::move(glyphs)) {
    // Keeps the widget left-to-right even in a right-to-left interface, matching the scene's
    // absolute positions.
    setLayoutDirection(Qt::LeftToRight);
    // Reads the member, since the parameter has already been moved from.
    setAccessibleName(model_.labels.accessibilityLabel);
    const QSizeF size = scene().size;
    // Rounded up so that a fractional height is not cut off: 612.3 becomes 613.
    setFixedSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

QSize PosterView::sizeHint() const {
    const QSizeF size = scene().size;
    // Rounded the same way as the fixed size, so hint and actual size agree.
    return {int(std::ceil(size.width())), int(std::ceil(size.height()))};
}

void PosterView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, scene(), glyphs_);
}

} // namespace tarvilo
