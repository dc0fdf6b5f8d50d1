/*
 * Drops inline footnote markers from verses whose footnotes are empty or only whitespace.
 */
#include "data/translation/TranslationVerse.h"

#include "data/text/InlineFootnoteMarkers.h"

namespace tarvilo {

QString TranslationVerse::shownText() const {
    return footnotes.trimmed().isEmpty() ? InlineFootnoteMarkers::removed(text) : text;
}

} // namespace tarvilo
