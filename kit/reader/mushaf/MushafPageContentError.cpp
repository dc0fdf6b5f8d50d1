/*
 * Turns a failure kind and its numbers into the text that what() returns, using just the numbers
 * that belong to that kind.
 */
#include "reader/mushaf/MushafPageContentError.h"

namespace tarvilo {

namespace {

QByteArray describe(MushafPageContentError::Kind kind, qint64 page, qint64 line, qint64 surah) {
    switch (kind) {
    case MushafPageContentError::Kind::pageNotFound:
        return "page not found: " + QByteArray::number(page);
    case MushafPageContentError::Kind::surahNotFound:
        return "surah not found: " + QByteArray::number(surah);
    case MushafPageContentError::Kind::ayahLineWithoutWords:
        return "ayah line without words: page " + QByteArray::number(page) + " line " +
               QByteArray::number(line);
    case MushafPageContentError::Kind::surahNameLineWithoutSurah:
        return "surah name line without surah: page " + QByteArray::number(page) + " line " +
               QByteArray::number(line);
    case MushafPageContentError::Kind::basmalahNotFound:
        return "basmalah not found";
    }
    return {};
}

} // namespace

// The text is built here, once, so that what() can stay noexcept and only hand out a pointer into
// utf8_, which lasts as long as this exception object.
MushafPageContentError::MushafPageContentError(Kind kind, qint64 page, qint64 line, qint64 surah)
    : kind(kind), page(page), line(line), surah(surah), utf8_(describe(kind, page, line, surah)) {}

} // namespace tarvilo
