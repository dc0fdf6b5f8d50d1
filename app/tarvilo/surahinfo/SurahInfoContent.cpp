/*
 * Builds the loaded sheet once, in its constructor, as two stacked parts: a header that stays put
 * and a scroll area that takes the remaining height. The scrolled column holds either a body view
 * or a missing message, decided by whether the detail has a body, and ends with the attribution.
 * Later size changes go through setTextSize, which reaches only the body view.
 */
#include "surahinfo/SurahInfoContent.h"

#include "design/TarviloSurface.h"
#include "design/components/TarviloLabel.h"
#include "study/StudyRule.h"
#include "study/StudyScrollArea.h"
#include "surahinfo/SurahInfoBodyView.h"

#include <QBoxLayout>
#include <QScrollArea>
#include <QStringList>

namespace tarvilo {

// Parts are appended only when known, so no separator is left dangling: number 2 with 286 verses,
// Madinah and start page 2 gives four parts and three separators, while a surah with neither place
// nor page gives two parts and one separator. Number and page go through QString::number and keep
// plain digits; only the verse count is formatted by the locale.
QString SurahInfoContent::facts(const SurahInfoDetail& detail, AppLanguage language) {
    QStringList parts;
    parts.append(qtTrId("surahinfo.number").arg(QString::number(detail.surah.number)));
    parts.append(qtTrId("surahinfo.verses").arg(language.locale().toString(detail.surah.versesCount)));
    if (detail.revelation == SurahInfoDetail::Revelation::makkah) {
        parts.append(qtTrId("surahinfo.revelation.makkah"));
    } else if (detail.revelation == SurahInfoDetail::Revelation::madinah) {
        parts.append(qtTrId("surahinfo.revelation.madinah"));
    }
    if (detail.startPage) {
        parts.append(qtTrId("surahinfo.page").arg(QString::number(*detail.startPage)));
    }
    return parts.join(QStringLiteral("  \u00B7  "));
}

// The detail parameter is moved from in the initializer list, so everything below has to read
// detail_ instead.
SurahInfoContent::SurahInfoContent(SurahInfoDetail detail, ReadingTextSize textSize, AppLanguage uiLanguage,
                                   Clipboard* clipboard, QWidget* parent)
    : QWidget(parent), detail_(std::move(detail)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new TarviloSurface(TarviloColorToken::cream, this);
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(headerPaddingH, headerPaddingTop, headerPaddingH, headerPaddingBottom);
    headerColumn->setSpacing(headerSpacing);
    arabic_ = new TarviloLabel(detail_.surah.nameArabic, TarviloTextStyle::quranPoster,
                               TarviloColorToken::inkQuran, header);
    arabic_->setLayoutDirection(Qt::RightToLeft);
    arabic_->setAlignment(Qt::AlignCenter);
    simple_ = new TarviloLabel(detail_.surah.nameSimple, TarviloTextStyle::heading, TarviloColorToken::text,
                               header);
    simple_->setAlignment(Qt::AlignCenter);
    facts_ = new TarviloLabel(facts(detail_, uiLanguage), TarviloTextStyle::caption,
                              TarviloColorToken::textMuted, header);
    facts_->setAlignment(Qt::AlignCenter);
    headerColumn->addWidget(arabic_);
    headerColumn->addWidget(simple_);
    headerColumn->addWidget(facts_);
    // Reuses the text of facts_, so this has to come after that label is built.
    header->setAccessibleName(
        QStringList{detail_.surah.nameArabic, detail_.surah.nameSimple, facts_->text()}.join(
            QStringLiteral(", ")));
    layout->addWidget(header);
    layout->addWidget(new StudyRule(TarviloColorToken::border, Qt::Horizontal, this));

    scroll_ = new StudyScrollArea(this);
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(bodyPadding, bodyPadding, bodyPadding, bodyPadding);
    column->setSpacing(bodySpacing);
    // Exactly one of body_ and missing_ is set here; the other stays null, and setTextSize relies
    // on that to do nothing for a surah without an introduction.
    if (detail_.body) {
        body_ = new SurahInfoBodyView(*detail_.body, uiLanguage, textSize, clipboard, page);
        column->addWidget(body_);
    } else {
        missing_ = new QWidget(page);
        auto* message = new QVBoxLayout(missing_);
        message->setContentsMargins(0, 0, 0, 0);
        message->setSpacing(missingSpacing);
        message->addWidget(new TarviloLabel(qtTrId("surahinfo.missing.title"), TarviloTextStyle::bodyStrong,
                                            TarviloColorToken::text, missing_));
        message->addWidget(new TarviloLabel(qtTrId("surahinfo.missing.bundled"), TarviloTextStyle::body,
                                            TarviloColorToken::textMuted, missing_));
        column->addWidget(missing_);
    }
    attribution_ = new TarviloLabel(qtTrId("surahinfo.attribution"), TarviloTextStyle::caption,
                                    TarviloColorToken::textMuted, page);
    column->addWidget(attribution_);
    column->addStretch(1);
    // The scroll area takes ownership of the parentless page here and turns on its background
    // filling, so switching that off has to come afterwards.
    scroll_->setWidget(page);
    // The scroll area fills its widget's background; the sheet's own colour shows through instead.
    page->setAutoFillBackground(false);
    layout->addWidget(scroll_, 1);
}

void SurahInfoContent::setTextSize(ReadingTextSize textSize) {
    if (body_) {
        body_->setTextSize(textSize);
    }
}

} // namespace tarvilo
