/*
 * Words a slider preview for the bubble and for assistive technology. Both texts begin with the
 * page part from one helper and end with the juz when there is one; the surah names go only into
 * the accessibility value.
 */
#include "pagereader/PageSliderText.h"

#include <QLocale>
#include <QStringList>

namespace tarvilo {

namespace {

QString pagePart(const PageSliderPreview& preview, const QLocale& locale) {
    return qtTrId("reader.slider.page").arg(PageSliderText::pages(preview.pages, locale));
}

QString juzPart(qint64 juz) {
    return qtTrId("toc.juz.title").arg(QLocale().toString(juz));
}

} // namespace

QString PageSliderText::pages(PageRange pages, const QLocale& locale) {
    QLocale plain = locale;
    // Set on a copy, so page 1234 reads 1234 instead of 1,234 and the caller's locale keeps its
    // options.
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    QString text = plain.toString(pages.lower);
    if (pages.upper > pages.lower) {
        text += QChar(0x2013) + plain.toString(pages.upper);
    }
    return text;
}

QString PageSliderText::accessibilityValue(const PageSliderPreview& preview) {
    QStringList parts{pagePart(preview, QLocale())};
    parts += preview.surahNames;
    if (preview.juz) {
        parts.append(juzPart(*preview.juz));
    }
    return parts.join(u", "_qs);
}

QString PageSliderText::detail(const PageSliderPreview& preview, const QLocale& locale) {
    QString text = pagePart(preview, locale);
    if (preview.juz) {
        text += u" · "_qs + juzPart(*preview.juz);
    }
    return text;
}

} // namespace tarvilo
