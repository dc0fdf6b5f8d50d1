/*
 * Places the continue-reading texts from two ends: the title and surah name run down from the top,
 * the position and juz lines are stacked against the bottom. The order of the steps matters,
 * because the position line is fitted into the height that the top group and the juz line leave.
 * Without a last-read place, one empty text goes midway below the title. Positions are worked out
 * for a left-to-right interface and mirrored in one step at the end.
 */
#include "reader/widget/ContinueWidgetView.h"

namespace tarvilo {

QString ContinueWidgetView::unbreakable(const QString& surahName) {
    QString name = surahName;
    return name.replace(QLatin1Char('-'), QChar(0x2011));
}

WidgetScene ContinueWidgetView::layout(const QSizeF& size, TarviloTheme theme, Qt::LayoutDirection direction) const {
    using Role = WidgetScene::TextRole;
    const qreal width = size.width();
    WidgetScene scene;
    scene.size = size;

    WidgetScene::Text title = WidgetScene::makeText(Role::title, labels.continueTitle, TarviloTextStyle::label,
                                                    theme.color(TarviloColorToken::sageInk), width, Qt::AlignLeading,
                                                    direction);
    // Serves as the title's bottom because the title is never moved down; read before the text is
    // moved into the scene.
    const qreal titleBottom = title.frame.height();
    scene.texts.push_back(std::move(title));

    if (!lastRead) {
        WidgetScene::Text empty =
            WidgetScene::makeText(Role::empty, labels.continueEmpty, TarviloTextStyle::caption,
                                  theme.color(TarviloColorToken::textMuted), width, Qt::AlignLeading, direction);
        // Two equal spacers around the empty text, with the stack's spacing on each side of it.
        const qreal spacer = std::max<qreal>(0, (size.height() - titleBottom - 3 * spacing - empty.frame.height()) / 2);
        empty.frame.moveTop(titleBottom + spacing + spacer + spacing);
        scene.texts.push_back(std::move(empty));
    } else {
        WidgetScene::Text surah = WidgetScene::makeLine(Role::surahName, lastRead->surahNameArabic,
                                                        TarviloTextStyle::quranAyat,
                                                        theme.color(TarviloColorToken::inkQuran), width,
                                                        surahNameMinimumScale, Qt::RightToLeft);
        surah.frame.moveTop(titleBottom + spacing);
        const qreal topBottom = surah.frame.bottom();
        scene.texts.push_back(std::move(surah));

        std::optional<WidgetScene::Text> juz;
        // Needs both a juz number and a label function; without either, the line and its spacing
        // take no height.
        if (lastRead->juz && labels.juz) {
            juz = WidgetScene::makeText(Role::juz, labels.juz(*lastRead->juz), TarviloTextStyle::caption,
                                        theme.color(TarviloColorToken::textMuted), width, Qt::AlignLeading,
                                        direction);
        }
        const qreal juzHeight = juz ? spacing + juz->frame.height() : 0;
        // The spacer between the two groups is at least 0, with the stack's spacing on both of its sides.
        const qreal positionRoom = size.height() - topBottom - 2 * spacing - juzHeight;
        const QString position =
            labels.continueFrom ? labels.continueFrom(unbreakable(lastRead->surahName), lastRead->page) : QString();
        WidgetScene::Text line = WidgetScene::makeFittedText(
            Role::position, position, TarviloTextStyle::bodyStrong, theme.color(TarviloColorToken::text), width,
            positionRoom, positionMinimumScale, Qt::AlignLeading, direction);
        const qreal bottomHeight = line.frame.height() + juzHeight;
        // The group ends at the bottom edge unless that brings it closer than two spacings to the
        // surah name; then it starts at that distance and may run past the bottom.
        const qreal bottomTop = std::max(topBottom + 2 * spacing, size.height() - bottomHeight);
        line.frame.moveTop(bottomTop);
        const qreal lineBottom = line.frame.bottom();
        scene.texts.push_back(std::move(line));
        if (juz) {
            juz->frame.moveTop(lineBottom + spacing);
            scene.texts.push_back(std::move(*juz));
        }
    }
    if (direction == Qt::RightToLeft) {
        // Must follow the last push, so that the whole scene is mirrored.
        scene.mirror(width);
    }
    return scene;
}

} // namespace tarvilo
