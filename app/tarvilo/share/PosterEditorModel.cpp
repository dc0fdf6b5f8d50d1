/*
 * Keeps the choices of a poster editor and derives the page plan from them. The constructor loads
 * the content and holds its fonts; after that each setter stores a value and signals only a real
 * change. refresh works out the Arabic availability, then the plan, then the page index, in that
 * order because each step reads the one before. A format or element change therefore ends in
 * refresh, while the background is filled in when the pages are read.
 */
#include "share/PosterEditorModel.h"

#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/share/PosterMeasurer.h"

#include <algorithm>

namespace tarvilo {

PosterEditorModel::PosterEditorModel(const MushafAyahKey& ayah, const MushafPageSource& source,
                                     IndonesianTranslation translation, QObject* parent)
    : QObject(parent), ayah_(ayah) {
    // A source without a glyph source of its own gets one made of its store, fonts and edition.
    const MushafGlyphSource glyphs =
        source.glyphSource.value_or(MushafGlyphSource{source.store, source.fonts, source.edition});
    fonts_ = glyphs.fonts;
    if (glyphs.store) {
        content_ = PosterContent::load(ayah, *glyphs.store, source.translations, translation);
    }
    if (content_ && fonts_) {
        // Kept for the destructor, which must release the same pages that were held. Without
        // content the list stays empty.
        heldPages_ = content_->fontPages();
        fonts_->hold(heldPages_);
    }
    refresh();
}

PosterEditorModel::~PosterEditorModel() {
    if (fonts_) {
        fonts_->release(heldPages_);
    }
}

void PosterEditorModel::setFormat(PosterFormat format) {
    if (format == format_) {
        return;
    }
    format_ = format;
    // Sent before refresh, so its listeners still see the old plan; a different plan is announced
    // by planChanged.
    Q_EMIT formatChanged();
    refresh();
}

void PosterEditorModel::setBackground(PosterBackground background) {
    if (background == background_) {
        return;
    }
    background_ = background;
    Q_EMIT backgroundChanged();
}

void PosterEditorModel::setElements(const PosterElements& elements) {
    if (elements == elements_) {
        return;
    }
    elements_ = elements;
    Q_EMIT elementsChanged();
}

void PosterEditorModel::setPageIndex(int index) {
    if (index == pageIndex_) {
        return;
    }
    pageIndex_ = index;
    Q_EMIT pageIndexChanged();
}

void PosterEditorModel::setStatus(const std::optional<PosterStatus>& status) {
    if (status == status_) {
        return;
    }
    status_ = status;
    Q_EMIT statusChanged();
}

bool PosterEditorModel::isTranslationAvailable() const {
    return content_ && content_->translation.has_value();
}

// The wish itself stays untouched, so Arabic that becomes available in a later refresh is drawn
// without being switched on again.
PosterElements PosterEditorModel::effectiveElements() const {
    return {elements_.showsArabic && isArabicAvailable_, elements_.showsTranslation && isTranslationAvailable(),
            elements_.showsReference};
}

std::vector<PosterModel> PosterEditorModel::pages() const {
    if (!plan_) {
        return {};
    }
    std::vector<PosterModel> pages = plan_->pages;
    for (PosterModel& page : pages) {
        page.background = background_;
    }
    return pages;
}

QString PosterEditorModel::fileBaseName() const {
    const QString name = content_ ? content_->surahName : QString::number(ayah_.surah);
    QString replaced;
    // Goes by code points, so a character stored as a surrogate pair is judged once and replaced
    // by at most one dash. A surah name "An Nas" with ayah 3 gives "QS-An-Nas-3".
    for (const char32_t scalar : name.toUcs4()) {
        switch (QChar::category(scalar)) {
        case QChar::Letter_Uppercase:
        case QChar::Letter_Lowercase:
        case QChar::Letter_Titlecase:
        case QChar::Letter_Modifier:
        case QChar::Letter_Other:
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Number_DecimalDigit:
        case QChar::Number_Letter:
        case QChar::Number_Other:
            replaced += QString::fromUcs4(&scalar, 1);
            break;
        default:
            replaced += QLatin1Char('-');
        }
    }
    return QStringLiteral("QS-") + replaced + QLatin1Char('-') + QString::number(ayah_.ayah);
}

void PosterEditorModel::refresh() {
    setStatus(std::nullopt);
    if (!content_) {
        if (plan_) {
            plan_.reset();
            Q_EMIT planChanged();
        }
        return;
    }
    const std::optional<std::vector<PosterArabicWord>> words =
        fonts_ ? content_->arabicWords(*fonts_) : std::nullopt;
    // Must be settled before effectiveElements is called below, which reads this flag.
    if (words.has_value() != isArabicAvailable_) {
        isArabicAvailable_ = words.has_value();
        Q_EMIT isArabicAvailableChanged();
    }
    const PosterElements effective = effectiveElements();
    std::optional<PosterPlan> plan;
    // The reference alone makes no poster: without Arabic or translation to draw, the plan is
    // empty.
    if (effective.showsArabic || effective.showsTranslation) {
        const PosterModel base = content_->baseModel(format_, background_, effective,
                                                     words.value_or(std::vector<PosterArabicWord>{}), labels());
        plan = PosterMeasurer::plan(base);
    }
    if (plan != plan_) {
        plan_ = std::move(plan);
        Q_EMIT planChanged();
    }
    const int count = plan_ ? int(plan_->pages.size()) : 0;
    // A page index of 3 becomes 1 when the new plan has two pages, and 0 without a plan.
    // planChanged has gone out by now, so its listeners can meet an index beyond the last page
    // until pageIndexChanged follows.
    setPageIndex(plan_ ? std::min(pageIndex_, std::max(0, count - 1)) : 0);
}

bool PosterEditorModel::canToggle(PosterElements::Member element) const {
    const PosterElements effective = effectiveElements();
    if (element == &PosterElements::showsArabic) {
        if (!isArabicAvailable_) {
            return false;
        }
        // Asks for the translation that is really drawn, not the wish: with a translation wished
        // for but not loaded, the Arabic is the only text and cannot be switched off.
        return !elements_.showsArabic || effective.showsTranslation;
    }
    if (element == &PosterElements::showsTranslation) {
        if (!isTranslationAvailable()) {
            return false;
        }
        return !elements_.showsTranslation || effective.showsArabic;
    }
    return true;
}

void PosterEditorModel::set(PosterElements::Member element, bool on) {
    if (elements_.*element == on) {
        return;
    }
    if (!on && !canToggle(element)) {
        return;
    }
    PosterElements changed = elements_;
    changed.*element = on;
    setElements(changed);
    refresh();
}

PosterLabels PosterEditorModel::labels() {
    return {qtTrId("poster.label.quran"), QStringLiteral("Tarvilo"), QStringLiteral(TARVILO_POSTER_BRAND_URL),
            qtTrId("poster.accessibility")};
}

} // namespace tarvilo
