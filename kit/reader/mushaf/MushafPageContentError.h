#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <exception>

namespace tarvilo {

/// Why a page could not be turned into drawable content. Only the numbers of the failing case are set; the
/// others stay 0.
struct MushafPageContentError : std::exception {
    enum class Kind {
        pageNotFound,
        surahNotFound,
        ayahLineWithoutWords,
        surahNameLineWithoutSurah,
        basmalahNotFound
    };

    /// The store has no line for `page`.
    static MushafPageContentError pageNotFound(qint64 page) { return {Kind::pageNotFound, page, 0, 0}; }
    /// A surah the page needs is missing from the store.
    static MushafPageContentError surahNotFound(qint64 surah) { return {Kind::surahNotFound, 0, 0, surah}; }
    static MushafPageContentError ayahLineWithoutWords(qint64 page, qint64 line) {
        return {Kind::ayahLineWithoutWords, page, line, 0};
    }
    static MushafPageContentError surahNameLineWithoutSurah(qint64 page, qint64 line) {
        return {Kind::surahNameLineWithoutSurah, page, line, 0};
    }
    /// The page draws a basmalah but ayah 1:1 is missing or holds no more words than its word count.
    static MushafPageContentError basmalahNotFound() { return {Kind::basmalahNotFound, 0, 0, 0}; }

    Kind kind;
    qint64 page;
    qint64 line;
    qint64 surah;

    const char* what() const noexcept override { return utf8_.constData(); }
    bool operator==(const MushafPageContentError& other) const {
        return kind == other.kind && page == other.page && line == other.line && surah == other.surah;
    }

private:
    MushafPageContentError(Kind kind, qint64 page, qint64 line, qint64 surah);

    QByteArray utf8_;
};

} // namespace tarvilo
