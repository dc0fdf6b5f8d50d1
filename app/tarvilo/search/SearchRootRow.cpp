/*
 * Builds, measures and draws the row for a root that matches the query. The work runs in three
 * steps: texts makes the text blocks, layout sizes them in place and returns a scene of rectangles
 * and colours, and paint draws the blocks at those rectangles. Whether the match has sample lemmas
 * decides in each step if the lemmas and the dot take part, so texts and scene must come from the
 * same row. Positions are worked out left to right and mirrored at the end for a right-to-left
 * interface.
 */
#include "search/SearchRootRow.h"

#include "design/tokens/TarviloTextStyle.h"
#include "search/SearchRowFrame.h"

#include <QPainter>
#include <QStringList>

namespace tarvilo {

namespace {

/// Between the caption line's parts and between the title and the caption line.
constexpr qreal kSmallSpacing = 4;
const QString kDot = QStringLiteral("·");

TarviloTextBlock captionText(const QString& text, Qt::LayoutDirection direction) {
    return TarviloTextBlock(text, TarviloTextStyle(TarviloTextStyle::caption).format(), Qt::AlignLeading,
                            direction);
}

} // namespace

SearchRootRow::SearchRootRow(SearchRootMatch match, bool isSelected)
    : match_(std::move(match)), isSelected_(isSelected) {}

QString SearchRootRow::joinedLetters(const MorphologyRoot& root) {
    const std::vector<QString> letters = root.letters();
    return QStringList(letters.begin(), letters.end()).join(u' ');
}

QString SearchRootRow::title(const MorphologyRoot& root) {
    return qtTrId("search.root.title").arg(joinedLetters(root));
}

// The lemmas are joined by dots, but just a space stands before the source: lemmas A and B with
// source S give "A · B S".
QString SearchRootRow::caption() const {
    const QString source = qtTrId("search.root.source");
    if (match_.sampleLemmas.empty()) {
        return source;
    }
    return QStringList(match_.sampleLemmas.begin(), match_.sampleLemmas.end()).join(u" · "_qs) + u' ' +
           source;
}

SearchRootRow::Texts SearchRootRow::texts(Qt::LayoutDirection direction) const {
    Texts texts;
    // The letters and the lemmas are Arabic and run right to left whatever the interface
    // direction; the other blocks follow `direction`.
    texts.letters =
        TarviloTextBlock(joinedLetters(match_.root), TarviloTextStyle(TarviloTextStyle::quranPage).format(),
                         Qt::AlignHCenter, Qt::RightToLeft);
    texts.title =
        TarviloTextBlock(title(match_.root), TarviloTextStyle(TarviloTextStyle::bodyStrong).format(),
                         Qt::AlignLeading, direction);
    // Without lemmas both blocks stay default-made, and layout and paint leave them alone.
    if (!match_.sampleLemmas.empty()) {
        texts.lemmas = TarviloTextBlock(
            QStringList(match_.sampleLemmas.begin(), match_.sampleLemmas.end()).join(u" · "_qs),
            TarviloTextStyle(TarviloTextStyle::caption).format(), Qt::AlignLeading, Qt::RightToLeft);
        texts.dot = captionText(kDot, direction);
    }
    texts.source = captionText(qtTrId("search.root.source"), direction);
    texts.open = captionText(qtTrId("search.root.open"), direction);
    return texts;
}

SearchRootRow::Scene SearchRootRow::layout(Texts& texts, qreal width, TarviloTheme theme,
                                           Qt::LayoutDirection direction) const {
    constexpr qreal pad = SearchRowFrame::padding;
    constexpr qreal gap = SearchRowFrame::spacing;
    texts.letters.layout(SearchRowFrame::referenceWidth);
    texts.open.layout(texts.open.naturalWidth(), false);
    const qreal openWidth = texts.open.size().width();
    // The title and caption get what the fixed parts leave. At width 400 with an "open" hint 40
    // wide that is 400 - 24 - 72 - 40 - 24 = 240; a row too narrow for the parts gives 0, not a
    // negative width.
    const qreal middleWidth =
        std::max<qreal>(0, width - 2 * pad - SearchRowFrame::referenceWidth - openWidth - 2 * gap);
    texts.title.layout(middleWidth);
    texts.source.layout(texts.source.naturalWidth(), false);
    const bool hasLemmas = !match_.sampleLemmas.empty();
    qreal lemmasWidth = 0;
    if (hasLemmas) {
        texts.dot.layout(texts.dot.naturalWidth(), false);
        // The lemmas take what the dot and the source leave of the line.
        const qreal room =
            middleWidth - texts.dot.size().width() - texts.source.size().width() - 2 * kSmallSpacing;
        // With a middle of 240, a dot of 4 and a source of 80, the room is 240 - 4 - 80 - 8 = 148,
        // so lemmas 200 wide are cut to 148 and lemmas 100 wide keep 100. The inner max keeps the
        // upper bound at 0 or more, as std::clamp is undefined when it lies below the lower one.
        lemmasWidth = std::clamp<qreal>(texts.lemmas.naturalWidth(), 0, std::max<qreal>(0, room));
        texts.lemmas.layout(lemmasWidth, false);
    }
    const qreal captionHeight =
        std::max({texts.source.size().height(), hasLemmas ? texts.lemmas.size().height() : 0,
                  hasLemmas ? texts.dot.size().height() : 0});
    const qreal middleHeight = texts.title.size().height() + kSmallSpacing + captionHeight;
    // The tallest of the three columns sets the row's height, and the others are centred against
    // it.
    const qreal contentHeight =
        std::max({texts.letters.size().height(), middleHeight, texts.open.size().height()});

    Scene scene;
    scene.size = QSizeF(width, contentHeight + 2 * pad);
    // Top of a part of the given height: with content 60 high, a part 40 high starts at 12 + 10 =
    // 22.
    const auto centred = [&](qreal height) { return pad + (contentHeight - height) / 2; };
    scene.letters = QRectF(pad, centred(texts.letters.size().height()), SearchRowFrame::referenceWidth,
                           texts.letters.size().height());
    const qreal middleX = pad + SearchRowFrame::referenceWidth + gap;
    const qreal middleTop = centred(middleHeight);
    scene.title = QRectF(middleX, middleTop, middleWidth, texts.title.size().height());
    const qreal captionTop = scene.title.bottom() + kSmallSpacing;
    // Places a block on the caption line from `x`, centred in the line's height, so a source 16
    // high beside lemmas 20 high sits 2 lower.
    const auto inLine = [&](qreal x, const TarviloTextBlock& block) {
        return QRectF(x, captionTop + (captionHeight - block.size().height()) / 2, block.size().width(),
                      block.size().height());
    };
    // The source follows the dot when there are lemmas, and otherwise starts at the middle
    // column's left edge.
    qreal x = middleX;
    if (hasLemmas) {
        scene.lemmas = inLine(x, texts.lemmas);
        x = scene.lemmas.right() + kSmallSpacing;
        scene.dot = inLine(x, texts.dot);
        x = scene.dot.right() + kSmallSpacing;
    }
    scene.source = inLine(x, texts.source);
    scene.open = QRectF(width - pad - openWidth, centred(texts.open.size().height()), openWidth,
                        texts.open.size().height());
    // Mirrors each rectangle within the row: at width 400 the letters at 12 to 84 move to 316 to
    // 388. Absent parts are null and stay so.
    if (direction == Qt::RightToLeft) {
        for (QRectF* rect :
             {&scene.letters, &scene.title, &scene.lemmas, &scene.dot, &scene.source, &scene.open}) {
            if (!rect->isNull()) {
                rect->moveLeft(width - rect->right());
            }
        }
    }
    scene.fill = SearchRowFrame::fill(isSelected_, theme);
    scene.lettersColor = theme.color(TarviloColorToken::inkQuran);
    scene.titleColor = theme.color(TarviloColorToken::text);
    scene.captionColor = theme.color(TarviloColorToken::textMuted);
    return scene;
}

void SearchRootRow::paint(QPainter& painter, const Scene& scene, const Texts& texts) {
    SearchRowFrame::paintBackground(painter, scene.size, scene.fill);
    texts.letters.draw(painter, scene.letters.topLeft(), scene.lettersColor);
    texts.title.draw(painter, scene.title.topLeft(), scene.titleColor);
    if (!scene.lemmas.isNull()) {
        // The lemmas may be wider than the room they were given, so they are clipped to it;
        // restoring the painter ends the clip before the dot is drawn.
        painter.save();
        painter.setClipRect(scene.lemmas);
        texts.lemmas.draw(painter, scene.lemmas.topLeft(), scene.captionColor);
        painter.restore();
        texts.dot.draw(painter, scene.dot.topLeft(), scene.captionColor);
    }
    texts.source.draw(painter, scene.source.topLeft(), scene.captionColor);
    texts.open.draw(painter, scene.open.topLeft(), scene.captionColor);
}

} // namespace tarvilo
