#pragma once

#include "data/mushaf/MushafLayoutEdition.h"
#include "data/mushaf/MushafModels.h"

#include <optional>
#include <variant>
#include <vector>

namespace tarvilo {

class MushafStore;
struct MushafPageRow;

/// One page of one edition turned into drawable content: its lines, the surah and juz of its header, the
/// basmalah words its basmalah lines draw and, for the IndoPak edition, the surahs whose name and basmalah go
/// into the page's free line slots. Knows nothing about fonts or geometry. A plain value; a new page or a
/// changed store means a new load().
struct MushafPageContent {
    /// A line of ayah words, exactly as the store gives them (repeated word ids included).
    struct Ayah {
        std::vector<MushafWord> words;
        bool isCentered = false;
        bool operator==(const Ayah&) const = default;
    };
    /// A line filled by the name band of `surah`.
    struct SurahName {
        MushafSurah surah;
        bool operator==(const SurahName&) const = default;
    };
    /// A basmalah line; it draws the content's `basmalah` words, never words of its own.
    struct Basmallah {
        bool operator==(const Basmallah&) const = default;
    };
    using Kind = std::variant<Ayah, SurahName, Basmallah>;

    struct Line {
        /// The store's line number.
        qint64 number = 0;
        Kind kind;
        bool operator==(const Line&) const = default;
    };

    /// The basmalah words are words of ayah 1:1: draw them with the font of this page, whatever page is
    /// shown.
    static constexpr qint64 basmalahFontPage = 1;

    /// The page that was asked for (from 1).
    qint64 number = 0;
    /// In the store's order.
    std::vector<Line> lines;
    MushafSurah headerSurah;
    /// The juz that holds the page's first ayah; none when no juz matches.
    std::optional<qint64> juz;
    /// Empty when the page needs no basmalah.
    std::vector<MushafWord> basmalah;
    MushafLayoutEdition edition = MushafLayoutEdition::madinah1405;
    /// IndoPak only: the surahs that begin at the start of a text line of the page, in line order.
    std::vector<MushafSurah> slotSurahs;

    bool operator==(const MushafPageContent&) const = default;

    /// Reads page `page` of `store` in one synchronous call. Throws MushafPageContentError, or the store's
    /// own error unchanged; never returns partial content.
    static MushafPageContent load(qint64 page, MushafStore& store, MushafLayoutEdition edition);

    /// The words of the ayah lines in reading order, each word id once (the first occurrence wins).
    std::vector<MushafWord> words() const;
    /// A page of at most 14 lines whose ayah lines (at least one) are all centred.
    bool isCurved() const;
    /// Whether the page is laid out curved rather than justified.
    bool rendersCurved() const;
    /// The display rows of the page, made anew on each call (the identifiers are stable).
    std::vector<MushafPageRow> displayRows() const;

    /// The ayah line a kind holds, else nullptr.
    static const Ayah* ayahLine(const Kind& kind) { return std::get_if<Ayah>(&kind); }
    /// The surah-name line a kind holds, else nullptr.
    static const SurahName* surahNameLine(const Kind& kind) { return std::get_if<SurahName>(&kind); }
    static bool isBasmallah(const Kind& kind) { return std::holds_alternative<Basmallah>(kind); }
};

} // namespace tarvilo
