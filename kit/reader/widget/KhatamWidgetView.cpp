/*
 * Shows reading progress as a title at the top and, against the bottom edge, a percentage, a page
 * count and a bar; without a khatam, one empty text is centred in the height. percentage() works
 * in whole numbers and supplies the text, while the bar's length comes separately from the
 * khatam's fraction. Positions are worked out for a left-to-right interface and mirrored last.
 */
#include "reader/widget/KhatamWidgetView.h"

#include <algorithm>

namespace tarvilo {

namespace {

// A 128-bit integer is an extension of GCC and Clang; __extension__ keeps them from warning about
// it in pedantic builds.
__extension__ typedef __int128 WideInteger;

} // namespace

QString KhatamWidgetView::percentage(const WidgetSnapshot::Khatam& khatam, const QLocale& locale) {
    qint64 percent = 0;
    // A total of zero or less never reaches the division, and a negative page count shows as 0%.
    if (khatam.totalPages > 0 && khatam.readPages > 0) {
        // Whole numbers throughout, so 29 of 100 pages is 29% and not 28.999…%; 128 bits keep any page count
        // from the file from overflowing.
        percent = khatam.readPages >= khatam.totalPages
                      ? 100
                      : static_cast<qint64>(static_cast<WideInteger>(khatam.readPages) * 100 / khatam.totalPages);
    }
    return locale.toString(percent) + locale.percent();
}

WidgetScene KhatamWidgetView::layout(const QSizeF& size, TarviloTheme theme, Qt::LayoutDirection direction) const {
    using Role = WidgetScene::TextRole;
    const qreal width = size.width();
    WidgetScene scene;
    scene.size = size;

    if (!khatam) {
        WidgetScene::Text empty =
            WidgetScene::makeText(Role::empty, labels.khatamEmpty, TarviloTextStyle::caption,
                                  theme.color(TarviloColorToken::textMuted), width, Qt::AlignLeading, direction);
        // Only two gaps are taken off, as no title stands above. With a height of 100 and a text
        // of 12, the spacer is (100 - 8 - 12) / 2 = 40, so the text starts at 44 and leaves 44
        // below.
        const qreal spacer = std::max<qreal>(0, (size.height() - 2 * spacing - empty.frame.height()) / 2);
        empty.frame.moveTop(spacer + spacing);
        scene.texts.push_back(std::move(empty));
    } else {
        // A missing label function gives an empty string, but the text still takes its place in
        // the stack.
        WidgetScene::Text title = WidgetScene::makeText(
            Role::title, labels.khatamTitle ? labels.khatamTitle(khatam->cycle()) : QString(),
            TarviloTextStyle::label, theme.color(TarviloColorToken::sageInk), width, Qt::AlignLeading, direction);
        WidgetScene::Text percent = WidgetScene::makeText(Role::percentage, percentage(*khatam, locale),
                                                          TarviloTextStyle::title,
                                                          theme.color(TarviloColorToken::text), width,
                                                          Qt::AlignLeading, direction);
        WidgetScene::Text pages = WidgetScene::makeText(
            Role::pages, labels.khatamPages ? labels.khatamPages(khatam->readPages, khatam->totalPages) : QString(),
            TarviloTextStyle::caption, theme.color(TarviloColorToken::textMuted), width, Qt::AlignLeading,
            direction);

        const qreal titleBottom = title.frame.height();
        // Has to add up the same heights and gaps as the steps below, or the bar would not end at
        // the bottom edge.
        const qreal bottomHeight =
            percent.frame.height() + spacing + pages.frame.height() + spacing + barTopPadding + barHeight;
        // The spacer after the title is at least 0, with the stack's spacing on both of its sides.
        percent.frame.moveTop(std::max(titleBottom + 2 * spacing, size.height() - bottomHeight));
        pages.frame.moveTop(percent.frame.bottom() + spacing);
        const qreal barTop = pages.frame.bottom() + spacing + barTopPadding;

        // The track goes in before the fill, so that painting in list order leaves the fill on
        // top.
        scene.shapes.push_back({WidgetScene::ShapeRole::track, QRectF(0, barTop, width, barHeight), barHeight / 2,
                                theme.color(TarviloColorToken::border)});
        const qreal filled = width * khatam->fraction();
        if (filled > 0) {
            scene.shapes.push_back({WidgetScene::ShapeRole::fill, QRectF(0, barTop, filled, barHeight),
                                    std::min(barHeight, filled) / 2, theme.color(TarviloColorToken::sage)});
        }
        scene.texts.push_back(std::move(title));
        scene.texts.push_back(std::move(percent));
        scene.texts.push_back(std::move(pages));
    }
    if (direction == Qt::RightToLeft) {
        scene.mirror(width);
    }
    return scene;
}

} // namespace tarvilo
