/*
 * Draws the head of a surah as a centred stack: the Arabic name in a bordered capsule, a detail
 * line and, where the content has one, the basmalah. Loading reads the content and holds the
 * basmalah's page font, then the texts are built and laid out from both. One scene computation
 * turns those texts into rectangles, and painting, height and hit testing all use it, so they
 * agree on where things lie. A new surah loads again, while a new font scale only rebuilds the
 * texts.
 */
#include "versereader/SurahHeaderView.h"

#include "design/components/TarviloShapePainter.h"
#include "design/tokens/TarviloTextStyle.h"
#include "localization/AppLanguage.h"
#include "reader/ayah/AyahArabicText.h"
#include "reader/mushaf/MushafNamedFont.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/mushaf/MushafPageMetrics.h"
#include "versereader/AyahRowArabic.h"
#include "versereader/SurahHeaderAccessible.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace tarvilo {

namespace {

/// The page whose font draws the basmalah.
constexpr qint64 kBasmalahPage = 1;

} // namespace

SurahHeaderView::SurahHeaderView(qint64 surah, MushafGlyphSource glyphs, double fontScale, QWidget* parent)
    : QWidget(parent), surah_(surah), glyphs_(std::move(glyphs)), fontScale_(fontScale) {
    // Qt keeps the interface it first makes for an object, so the factory has to be in place
    // before this header is queried.
    SurahHeaderAccessible::install();
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    load();
}

SurahHeaderView::~SurahHeaderView() {
    // Gives back the page font hold, which would otherwise outlive the header.
    release();
}

void SurahHeaderView::setSurah(qint64 surah) {
    if (surah != surah_) {
        surah_ = surah;
        load();
    }
}

void SurahHeaderView::setFontScale(double fontScale) {
    if (fontScale != fontScale_) {
        fontScale_ = fontScale;
        // Content and held font do not depend on the scale, so nothing is loaded again.
        rebuildTexts();
    }
}

// An empty function takes the action away: presses then pass through and openInfo does nothing.
void SurahHeaderView::setOnInfo(std::function<void()> onInfo) {
    onInfo_ = std::move(onInfo);
    update();
}

void SurahHeaderView::openInfo() {
    if (onInfo_) {
        onInfo_();
    }
}

// heldFonts_ is set only while a hold is kept, so each hold is given back once and a second call
// does nothing. The font name goes with it, so no text is built from a font that is no longer
// held.
void SurahHeaderView::release() {
    if (heldFonts_) {
        heldFonts_->release({kBasmalahPage});
        heldFonts_.reset();
    }
    basmalahFont_.reset();
}

void SurahHeaderView::load() {
    // The old hold goes first; otherwise every change of surah would add another one.
    release();
    content_.reset();
    if (glyphs_.store) {
        content_ = SurahHeaderContent::load(surah_, *glyphs_.store);
    }
    if (content_ && !content_->basmalah.empty() && glyphs_.fonts) {
        // Held before it is looked up: a registered font is then never evicted under the header.
        glyphs_.fonts->hold({kBasmalahPage});
        if (std::optional<QString> name = glyphs_.fonts->fontName(kBasmalahPage)) {
            heldFonts_ = glyphs_.fonts;
            basmalahFont_ = std::move(name);
        } else {
            // With no font name the hold is returned at once and heldFonts_ stays empty, so
            // release will not return it again. The basmalah then falls back to plain text.
            glyphs_.fonts->release({kBasmalahPage});
        }
    }
    // Runs without content too, which clears the previous surah's texts.
    rebuildTexts();
}

QString SurahHeaderView::detailText() const {
    if (!content_) {
        return {};
    }
    const QLocale locale = AppLanguage::current().locale();
    // Both values go into one arg call, so a percent sign and digit inside the name could not be
    // taken for the count's placeholder.
    return qtTrId("ayahlist.header.detail")
        .arg(content_->surah.nameSimple, locale.toString(content_->surah.versesCount));
}

void SurahHeaderView::rebuildTexts() {
    name_ = {};
    detail_ = {};
    basmalah_ = {};
    if (content_) {
        const TarviloTextFormat arabic{AyahRowArabic::baseFont(fontScale_), 0, 0};
        name_ = TarviloTextBlock(content_->surah.nameArabic, arabic, Qt::AlignCenter, Qt::RightToLeft);
        // scene reads the size of each block without laying it out, so every block built here is
        // laid out here.
        name_.layout(0, false);
        detail_ = TarviloTextBlock(detailText(), TarviloTextStyle(TarviloTextStyle::caption).format(),
                                   Qt::AlignCenter);
        detail_.layout(0, false);
        if (!content_->basmalah.empty()) {
            // With the page font the words are drawn by their glyph codes, which make sense only
            // in that font; without it their plain text is set in the same Arabic font as the
            // name.
            if (basmalahFont_) {
                QStringList codes;
                for (const MushafWord& word : content_->basmalah) {
                    codes.append(word.glyphCode);
                }
                const qreal size =
                    AyahRowArabic::baseSize * fontScale_ * MushafPageMetrics::wordFontScale(glyphs_.edition);
                basmalah_ = TarviloTextBlock(
                    codes.join(QLatin1Char(' ')),
                    TarviloTextFormat{MushafNamedFont::fontOfSize(*basmalahFont_, size), 0, 0},
                    Qt::AlignCenter, Qt::RightToLeft);
            } else {
                basmalah_ = TarviloTextBlock(AyahArabicText::plainText(content_->basmalah), arabic,
                                             Qt::AlignCenter, Qt::RightToLeft);
            }
            basmalah_.layout(0, false);
        }
        setAccessibleName(content_->surah.nameArabic);
        setAccessibleDescription(detail_.text());
    }
    // New texts can change the height, so the layout has to ask again; the repaint is requested
    // separately because the size may stay the same.
    updateGeometry();
    update();
}

SurahHeaderView::Scene SurahHeaderView::scene() const {
    return scene(width());
}

SurahHeaderView::Scene SurahHeaderView::scene(qreal width) const {
    const TarviloTheme theme = TarviloTheme::of(this);
    Scene scene;
    scene.capsuleFill = theme.color(TarviloColorToken::paper);
    scene.capsuleBorder = theme.color(TarviloColorToken::frame);
    scene.nameColor = theme.color(TarviloColorToken::frame);
    scene.detailColor = theme.color(TarviloColorToken::textMuted);
    scene.basmalahColor = theme.color(TarviloColorToken::inkQuran);
    scene.nameFontSize = AyahRowArabic::baseSize * fontScale_;
    if (!content_) {
        // Without content the header keeps its minimum height and has no rectangles, so nothing is
        // drawn and no press hits.
        scene.size = QSizeF(width, topPadding + minimumContentHeight);
        return scene;
    }
    // The text size is rounded up before the padding is added: a name 80.3 wide gets a capsule of
    // 81 plus both paddings.
    const QSizeF capsule(std::ceil(name_.size().width()) + 2 * capsuleHorizontalPadding,
                         std::ceil(name_.size().height()) + 2 * capsuleVerticalPadding);
    const QSizeF detail = detail_.size();
    const bool hasBasmalah = !content_->basmalah.empty();
    const QSizeF basmalah = hasBasmalah ? basmalah_.size() : QSizeF();
    // This sum has to match the steps by which y moves down below, or the stack would sit off
    // centre or be cut off.
    qreal height = capsule.height() + spacing + detail.height();
    if (hasBasmalah) {
        height += spacing + basmalahTopPadding + basmalah.height();
    }
    // The stack is centred in a frame at least 48 high.
    qreal y = topPadding + std::max<qreal>(0, (minimumContentHeight - height) / 2);
    // At width 600 a box 200 wide starts at 200. In a row only 100 wide it starts at -50 and
    // sticks out equally on both sides.
    const auto centred = [width](const QSizeF& size, qreal top) {
        return QRectF(QPointF((width - size.width()) / 2, top), size);
    };
    scene.capsule = centred(capsule, y);
    scene.name = QRectF(scene.capsule->topLeft() + QPointF(capsuleHorizontalPadding, capsuleVerticalPadding),
                        name_.size());
    y += capsule.height() + spacing;
    scene.detail = centred(detail, y);
    y += detail.height();
    if (hasBasmalah) {
        y += spacing + basmalahTopPadding;
        scene.basmalah = centred(basmalah, y);
        scene.basmalahFontName = basmalahFont_;
        scene.basmalahFontSize = basmalahFont_ ? TarviloTextStyle::pixelSizeOf(basmalah_.format().font)
                                               : AyahRowArabic::baseSize * fontScale_;
        y += basmalah.height();
    }
    // Rounded up so that the cast to int in heightForWidth cuts nothing off. A stack 40 high in
    // the 48 frame starts 4 below the top padding and still takes the full 48.
    scene.size = QSizeF(width, std::ceil(topPadding + std::max(minimumContentHeight, height)));
    Q_UNUSED(y);
    return scene;
}

QSize SurahHeaderView::sizeHint() const {
    return {600, heightForWidth(600)};
}

int SurahHeaderView::heightForWidth(int width) const {
    // The texts are not wrapped to the row, so the width only moves them sideways and the height
    // is the same for every width.
    return static_cast<int>(scene(width).size.height());
}

void SurahHeaderView::paintEvent(QPaintEvent*) {
    const Scene current = scene();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // scene sets the capsule and the name together, so this test covers both.
    if (current.capsule) {
        // Half the height as radius makes the ends full half circles: 20 for a capsule 40 high.
        const qreal radius = current.capsule->height() / 2;
        TarviloShapePainter::fill(painter, *current.capsule, radius, current.capsuleFill);
        TarviloShapePainter::strokeInside(painter, *current.capsule, radius, current.capsuleBorder, 1);
        name_.draw(painter, current.name->topLeft(), current.nameColor);
    }
    if (current.detail) {
        detail_.draw(painter, current.detail->topLeft(), current.detailColor);
    }
    if (current.basmalah) {
        basmalah_.draw(painter, current.basmalah->topLeft(), current.basmalahColor);
    }
}

void SurahHeaderView::mousePressEvent(QMouseEvent* event) {
    const Scene current = scene();
    // The test uses the capsule's bounding rectangle, so the corners outside its round ends count
    // as well.
    pressedOnCapsule_ = onInfo_ && event->button() == Qt::LeftButton && current.capsule &&
                        current.capsule->contains(event->position());
    // Elsewhere the click belongs to the list behind the header.
    event->setAccepted(pressedOnCapsule_);
}

void SurahHeaderView::mouseReleaseEvent(QMouseEvent* event) {
    const Scene current = scene();
    // A tap needs press and release both on the capsule; dragging off it before letting go
    // cancels.
    const bool tapped = pressedOnCapsule_ && current.capsule && current.capsule->contains(event->position());
    // Cleared before openInfo runs, so the callback finds no press pending. A release after an
    // accepted press is accepted even outside the capsule.
    const bool pressed = std::exchange(pressedOnCapsule_, false);
    event->setAccepted(pressed);
    if (tapped) {
        openInfo();
    }
}

bool SurahHeaderView::event(QEvent* event) {
    if (event->type() == TarviloTheme::changedEventType()) {
        // scene reads the theme's colours anew each time, so a repaint is enough and the texts
        // stay as they are.
        update();
    }
    return QWidget::event(event);
}

} // namespace tarvilo
