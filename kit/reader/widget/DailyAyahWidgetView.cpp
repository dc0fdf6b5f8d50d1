/*
 * Builds the daily ayah in two stages: a header row, mirrored for a right-to-left interface, then
 * a body centred below it, which is not mirrored. The badge is laid out before the title because
 * it decides the width the title gets. The body is first measured, with glyph words going straight
 * into the scene at height 0 and texts into a separate list, and is moved into place once its
 * total height is known. The shorter layout() overload only supplies the default glyph measurer.
 */
#include "reader/widget/DailyAyahWidgetView.h"

#include "design/components/RefBadge.h"
#include "design/poster/PosterArabicFlow.h"
#include "reader/share/PosterMeasurer.h"

#include <algorithm>
#include <cmath>

namespace tarvilo {

namespace {

using Role = WidgetScene::TextRole;

/// The glyph words in the poster's right-to-left flow at the page style's size and line height, from `top`;
/// returns the height they take.
qreal placeWords(WidgetScene& scene, const std::vector<PosterArabicWord>& words, qreal top, qreal width,
                 TarviloTheme theme, const PosterGlyphs& glyphs) {
    const TarviloTextStyle::Spec& page = TarviloTextStyle(TarviloTextStyle::quranPage).spec();
    const PosterArabicFlow flow(page.size, page.lineHeight);
    std::vector<QSizeF> sizes;
    std::vector<PosterGlyphs::Metrics> metrics;
    for (const PosterArabicWord& word : words) {
        // Without a measuring function the metrics are default ones; the word still gets an entry,
        // so that sizes and metrics keep the same indexes as the words.
        const PosterGlyphs::Metrics measured = glyphs.measure ? glyphs.measure(word, page.size) : PosterGlyphs::Metrics{};
        metrics.push_back(measured);
        sizes.emplace_back(measured.width, measured.ascent + measured.descent);
    }
    // The height is asked for first because place() needs the full rectangle to lay the words in.
    const qreal height = flow.sizeThatFits(sizes, width).height();
    const std::vector<QRectF> places = flow.place(sizes, QRectF(0, top, width, height));
    const QColor ink = theme.color(TarviloColorToken::inkQuran);
    for (std::size_t index = 0; index < words.size(); ++index) {
        scene.words.push_back({words[index], page.size, places[index], metrics[index].ascent, ink});
    }
    return height;
}

} // namespace

WidgetScene DailyAyahWidgetView::layout(const QSizeF& size, TarviloTheme theme, Qt::LayoutDirection direction) const {
    return layout(size, theme, direction, PosterMeasurer::glyphs());
}

WidgetScene DailyAyahWidgetView::layout(const QSizeF& size, TarviloTheme theme, Qt::LayoutDirection direction,
                                        const PosterGlyphs& glyphs) const {
    const qreal width = size.width();
    WidgetScene scene;
    scene.size = size;

    // The header: the title at the leading edge, the badge at the trailing one, both centred on the row. The
    // reference is Latin text, so it reads left to right in any interface.
    qreal titleWidth = width;
    std::optional<RefBadge::Scene> badge;
    TarviloTextBlock badgeText;
    if (ayah) {
        badgeText = TarviloTextBlock(RefBadge::format(ayah->surahName, RefBadge::AyahRange::single(int(ayah->ayah))),
                                     WidgetScene::format(TarviloTextStyle::label), Qt::AlignLeading,
                                     Qt::LeftToRight);
        badge = RefBadge::layout(badgeText, width * badgeMaximumShare, theme);
        // Laid out again at its own width, so the text's frame is the badge's inside and mirrors with it.
        badgeText.layout(std::ceil(badgeText.size().width()));
        // In a width of 300 with a badge of 120, the title gets 300 - 8 - 120 = 172. The lower
        // limit of 1 keeps the width positive when the badge and gap use up a tiny widget.
        titleWidth = std::max<qreal>(1, width - headerGap - badge->size.width());
    }
    WidgetScene::Text title = WidgetScene::makeText(Role::title, labels.dailyTitle, TarviloTextStyle::label,
                                                    theme.color(TarviloColorToken::sageInk), titleWidth,
                                                    Qt::AlignLeading, direction);
    // The taller of the two sets the row height, and the other is centred in it: a title of 16
    // beside a badge of 20 moves down by 2.
    const qreal headerHeight = std::max(title.frame.height(), badge ? badge->size.height() : 0);
    title.frame.moveTop((headerHeight - title.frame.height()) / 2);
    scene.texts.push_back(std::move(title));
    if (badge) {
        const QPointF origin(width - badge->size.width(), (headerHeight - badge->size.height()) / 2);
        // A radius of half the height gives the badge fully rounded ends.
        scene.shapes.push_back({WidgetScene::ShapeRole::badge, badge->capsule.translated(origin),
                                badge->capsule.height() / 2, badge->fill});
        const QRectF textFrame = badge->text.translated(origin);
        // The frame takes its place from the badge but its width from the second layout of the
        // text, so that the frame and the laid-out lines agree.
        scene.texts.push_back(WidgetScene::Text{Role::badge, badgeText, QRectF(textFrame.topLeft(),
                                                QSizeF(badgeText.layoutWidth(), textFrame.height())),
                                                TarviloTextStyle::label, 1, badge->textColor});
    }
    // Has to happen before the body is added: the glyph words are already placed in right-to-left
    // order, and mirroring them would reverse it.
    if (direction == Qt::RightToLeft) {
        scene.mirror(width);
    }

    // The body, centred in the height below the header.
    const qreal bodyTop = headerHeight + spacing;
    const qreal bodyHeight = size.height() - bodyTop;
    std::vector<WidgetScene::Text> body;
    qreal arabicHeight = 0;
    if (!ayah) {
        body.push_back(WidgetScene::makeText(Role::empty, labels.dailyEmpty, TarviloTextStyle::caption,
                                             theme.color(TarviloColorToken::textMuted), width, Qt::AlignHCenter,
                                             direction));
    } else {
        const WidgetArabic::Qpc* qpc = arabic ? std::get_if<WidgetArabic::Qpc>(&arabic->value) : nullptr;
        if (qpc && !qpc->words.empty()) {
            // Placed from 0 for now; the words are moved down when the height of the whole body is
            // known.
            arabicHeight = placeWords(scene, qpc->words, 0, width, theme, glyphs);
        } else {
            // Arabic given as glyph words but with an empty list also ends up here; plain is then
            // null and the ayah's own text is used.
            const WidgetArabic::Text* plain = arabic ? std::get_if<WidgetArabic::Text>(&arabic->value) : nullptr;
            body.push_back(WidgetScene::makeText(Role::arabic, plain ? plain->text : ayah->arabicText,
                                                 TarviloTextStyle::quranPage,
                                                 theme.color(TarviloColorToken::inkQuran), width, Qt::AlignHCenter,
                                                 Qt::RightToLeft));
        }
        body.push_back(WidgetScene::makeText(Role::translation, ayah->translation,
                                             isCompact ? TarviloTextStyle::caption : TarviloTextStyle::body,
                                             theme.color(TarviloColorToken::text), width, Qt::AlignHCenter,
                                             direction));
        body.push_back(WidgetScene::makeText(Role::attribution, ayah->attribution, TarviloTextStyle::caption,
                                             theme.color(TarviloColorToken::textMuted), width, Qt::AlignHCenter,
                                             direction));
    }
    // Empty texts are dropped before measuring, since each would otherwise add a gap of its own
    // and push the body off centre.
    std::erase_if(body, [](const WidgetScene::Text& text) { return text.text().isEmpty(); });

    qreal contentHeight = scene.words.empty() ? 0 : arabicHeight;
    for (const WidgetScene::Text& text : body) {
        // The first item gets no gap before it. Words of 60, a translation of 30 and an
        // attribution of 12 make 60 + 4 + 30 + 4 + 12 = 110.
        contentHeight += (contentHeight > 0 ? spacing : 0) + text.frame.height();
    }
    // In a body height of 130, content of 110 starts 10 below bodyTop. Taller content would give a
    // negative offset, which the limit of 0 prevents from reaching into the header.
    qreal y = bodyTop + std::max<qreal>(0, (bodyHeight - contentHeight) / 2);
    if (!scene.words.empty()) {
        for (WidgetScene::Word& word : scene.words) {
            // The words are shifted by a common amount, which keeps the flow's lines apart;
            // setting the same top for each would collapse them into one line.
            word.frame.translate(0, y);
        }
        y += arabicHeight + spacing;
    }
    // Uses the same spacing as the sum above, so the two have to change together. The order of the
    // list is the order from top to bottom.
    for (WidgetScene::Text& text : body) {
        text.frame.moveTop(y);
        y = text.frame.bottom() + spacing;
        scene.texts.push_back(std::move(text));
    }
    return scene;
}

} // namespace tarvilo
