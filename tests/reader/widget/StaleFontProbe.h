#pragma once

#include "design/tokens/TarviloTextStyle.h"
#include "reader/mushaf/MushafNamedFont.h"
#include "reader/mushaf/MushafPageFontRegistry.h"

#include <QRawFont>

namespace tarvilo::test {

/// Why the page font of `page` cannot be drawn in this process, or empty when it can. Qt keeps font engines
/// of application fonts removed earlier in the process and may hand one out for a font added later in its
/// place; a test that ran before this one may have left such an engine behind.
inline QString staleFontReason(MushafPageFontRegistry& fonts, qint64 page) {
    const std::optional<QString> name = fonts.fontName(page);
    if (!name) {
        return {};
    }
    const qreal size = TarviloTextStyle(TarviloTextStyle::quranPage).spec().size;
    const QString served =
        MushafNamedFont::postScriptName(QRawFont::fromFont(MushafNamedFont::fontOfSize(*name, size, fonts.registrar())));
    return served == *name ? QString()
                           : QStringLiteral("Qt serves the face %1 for the page font %2, left by an earlier test")
                                 .arg(served, *name);
}

} // namespace tarvilo::test
