/*
 * Builds a reading destination from typed text, a surah number, an ayah key, a widget link or the
 * last-read position. Typed references and ayah links both end in ayah(), which asks the store for
 * the page, while surah starts come from the table of contents without using the store. Failures
 * are thrown as ReadingDestinationError, except in surah(), which answers with an empty optional.
 */
#include "reader/navigation/ReadingDestinationResolver.h"

#include "data/mushaf/MushafStore.h"
#include "data/search/SearchQueryParser.h"
#include "reader/navigation/TableOfContents.h"
#include "reader/widget/WidgetLink.h"

namespace tarvilo {

ReadingDestination ReadingDestinationResolver::resolve(const QString& text, const TableOfContents& contents,
                                                       MushafStore& store) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        throw ReadingDestinationError(ReadingDestinationError::Kind::emptyReference);
    }
    // Checked before the parser sees the text. A trimmed text of 256 UTF-16 units is still read;
    // one of 257 is refused.
    if (trimmed.size() > maxReferenceLength) {
        throw ReadingDestinationError(ReadingDestinationError::Kind::unrecognizedReference);
    }
    // Once the text reads as an ayah reference, the surah names are not tried, even if the store
    // then has no page and ayah() throws.
    if (const std::optional<SearchReference> reference = SearchQueryParser::reference(trimmed, contents)) {
        return ayah(MushafAyahKey(reference->surah.number, reference->ayah), store);
    }
    const std::vector<TableOfContentsSurahEntry> named = SearchQueryParser::surahs(trimmed, contents);
    if (!named.empty()) {
        // Several surahs may match; the parser's order decides, as the first one is taken.
        const TableOfContentsSurahEntry& entry = named.front();
        return ReadingDestination{ReadingDestination::Kind::surah, entry.startPage, std::nullopt,
                                  entry.number};
    }
    throw ReadingDestinationError(ReadingDestinationError::Kind::unrecognizedReference);
}

ReadingDestination ReadingDestinationResolver::ayah(const MushafAyahKey& key, MushafStore& store) {
    std::optional<qint64> page;
    try {
        page = store.pageNumber(key.surah, key.ayah);
    } catch (...) {
        // A store exception is turned into an empty page, so failure and a missing page share the
        // same error below.
        page.reset();
    }
    if (!page) {
        throw ReadingDestinationError(ReadingDestinationError::Kind::pageUnavailable);
    }
    return ReadingDestination{ReadingDestination::Kind::ayah, *page, key, key.surah};
}

std::optional<ReadingDestination> ReadingDestinationResolver::surah(qint64 number,
                                                                    const TableOfContents& contents) {
    const std::optional<TableOfContentsSurahEntry> entry = contents.surah(number);
    if (!entry) {
        return std::nullopt;
    }
    return ReadingDestination{ReadingDestination::Kind::surah, entry->startPage, std::nullopt, number};
}

ReadingDestination ReadingDestinationResolver::lastRead(const std::optional<LastReadPosition>& position) {
    if (!position) {
        throw ReadingDestinationError(ReadingDestinationError::Kind::noLastRead);
    }
    // The page is passed on without a check against a page count. The surah is derived from the
    // ayah, so it is empty when the position has none.
    return ReadingDestination{ReadingDestination::Kind::lastRead, position->page, position->ayah,
                              position->ayah ? std::optional<qint64>(position->ayah->surah) : std::nullopt};
}

ReadingDestination ReadingDestinationResolver::destination(const WidgetLink& link,
                                                           const std::optional<LastReadPosition>& lastRead,
                                                           MushafStore& store) {
    if (const std::optional<MushafAyahKey> key = link.ayahKey()) {
        return ayah(*key, store);
    }
    // The class name is needed because the parameter lastRead hides the method of the same name.
    return ReadingDestinationResolver::lastRead(lastRead);
}

} // namespace tarvilo
