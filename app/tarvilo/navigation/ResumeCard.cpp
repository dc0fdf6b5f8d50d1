/*
 * Builds the texts of the card, stacks them into rectangles and paints them. texts() and layout()
 * are static and keep no state; scene(), heightForWidth() and paintEvent() each run both afresh
 * from the stored surah and position, so the reported height and the painted picture come from the
 * same computation.
 */
#include "navigation/ResumeCard.h"

#include "design/components/RefBadge.h"
#include "design/tokens/TarviloTextStyle.h"

#include <QLocale>
#include <QPainter>
#include <cmath>

namespace tarvilo {

ResumeCard::Texts ResumeCard::texts(const TableOfContents::SurahEntry& surah,
                                    const LastReadPosition& lastRead, Qt::LayoutDirection direction) {
    // The page in the interface language's digits; the reference line keeps its fixed Latin form.
    const QString title = qtTrId("toc.resume.title").arg(surah.nameSimple, QLocale().toString(lastRead.page));
    Texts texts{TarviloTextBlock(qtTrId("toc.resume.label").toUpper(),
                                 TarviloTextStyle(TarviloTextStyle::caption).format(), Qt::AlignLeading,
                                 direction),
                TarviloTextBlock(title, TarviloTextStyle(TarviloTextStyle::bodyStrong).format(),
                                 Qt::AlignLeading, direction),
                std::nullopt};
    if (lastRead.ayah && lastRead.ayah->surah == surah.number) {
        texts.reference.emplace(
            RefBadge::format(surah.nameSimple,
                             RefBadge::AyahRange::single(static_cast<int>(lastRead.ayah->ayah))),
            TarviloTextStyle(TarviloTextStyle::caption).format(), Qt::AlignLeading, direction);
    }
    return texts;
}

// A running y walks down the card, and each block must be laid out at the inner width before its
// height is read. With a label 14 high and a title 20 high, y goes 12, 30, 50 and the card is 62
// high; a reference 14 high adds 4 + 14 and makes it 80.
ResumeCard::Scene ResumeCard::layout(Texts& texts, qreal width, TarviloTheme theme) {
    // A card narrower than its two paddings, 24 in all, gets a text width of zero instead of a
    // negative one.
    const qreal inner = std::max<qreal>(0, width - 2 * padding);
    Scene scene;
    qreal y = padding;
    texts.label.layout(inner);
    scene.label = QRectF(padding, y, inner, texts.label.size().height());
    y += texts.label.size().height() + spacing;
    texts.title.layout(inner);
    scene.title = QRectF(padding, y, inner, texts.title.size().height());
    y += texts.title.size().height();
    if (texts.reference) {
        y += spacing;
        texts.reference->layout(inner);
        scene.reference = QRectF(padding, y, inner, texts.reference->size().height());
        y += texts.reference->size().height();
    }
    // Rounded up because heightForWidth() cuts the height to an int: 62.4 has to become 63, or the
    // bottom padding would lose a part.
    scene.size = QSizeF(width, std::ceil(y + padding));
    scene.shape = QRectF(QPointF(0, 0), scene.size);
    scene.fill = theme.color(TarviloColorToken::cream);
    scene.labelColor = theme.color(TarviloColorToken::frame);
    scene.titleColor = theme.color(TarviloColorToken::text);
    scene.referenceColor = theme.color(TarviloColorToken::textMuted);
    return scene;
}

ResumeCard::ResumeCard(TableOfContents::SurahEntry surah, LastReadPosition lastRead, QWidget* parent)
    : QAbstractButton(parent), surah_(std::move(surah)), lastRead_(std::move(lastRead)) {
    // Used for the accessible name alone, which takes the title's text, so no layout is needed
    // here.
    const Texts blocks = texts(surah_, lastRead_);
    setAccessibleName(qtTrId("toc.resume.label") + u", "_qs + blocks.title.text());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
}

ResumeCard::Scene ResumeCard::scene() const {
    Texts blocks = texts(surah_, lastRead_, layoutDirection());
    return layout(blocks, width(), TarviloTheme::of(this));
}

QSize ResumeCard::sizeHint() const {
    // A card that is still narrower than 288 asks for 288, so its height is not worked out from a
    // width too small to be useful.
    const int w = std::max(width(), 288);
    return QSize(w, heightForWidth(w));
}

int ResumeCard::heightForWidth(int width) const {
    Texts blocks = texts(surah_, lastRead_, layoutDirection());
    return static_cast<int>(layout(blocks, width, TarviloTheme::of(this)).size.height());
}

void ResumeCard::paintEvent(QPaintEvent*) {
    Texts blocks = texts(surah_, lastRead_, layoutDirection());
    // layout() works on the blocks themselves, and those same blocks are drawn below. scene()
    // would not do here, since it drops its blocks and returns the rectangles and colours only.
    const Scene s = layout(blocks, width(), TarviloTheme::of(this));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(s.fill);
    painter.drawRoundedRect(s.shape, cornerRadius, cornerRadius);
    blocks.label.draw(painter, s.label.topLeft(), s.labelColor);
    blocks.title.draw(painter, s.title.topLeft(), s.titleColor);
    if (blocks.reference && s.reference) {
        blocks.reference->draw(painter, s.reference->topLeft(), s.referenceColor);
    }
}

} // namespace tarvilo
