#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <set>
#include <vector>

namespace tarvilo {

// The read model of one mushaf edition: plain values with member-wise equality.

/// One surah.
struct MushafSurah {
    qint64 number = 0;
    QString nameArabic;
    QString nameSimple;
    QString nameComplex;
    qint64 revelationOrder = 0;
    QString revelationPlace;
    qint64 versesCount = 0;
    bool bismillahPre = false;

    bool operator==(const MushafSurah&) const = default;
};

/// One word. Ids increase in reading order across the whole mushaf.
struct MushafWord {
    qint64 id = 0;
    qint64 surah = 0;
    qint64 ayah = 0;
    /// Position within the ayah, from 1.
    qint64 position = 0;
    /// "surah:ayah:position".
    QString location;
    /// What to draw with the edition's page font.
    QString glyphCode;
    /// The word in Uthmani script.
    QString text;

    /// The Arabic search key of `text`.
    QString searchKey() const;

    bool operator==(const MushafWord&) const = default;
};

/// One ayah. `words` is filled only by the reads that say so.
struct MushafAyah {
    qint64 id = 0;
    qint64 surah = 0;
    qint64 ayah = 0;
    /// "surah:ayah".
    QString verseKey;
    qint64 wordsCount = 0;
    QString text;
    std::vector<MushafWord> words;

    /// `text` cleaned for the clipboard and for showing in search results.
    QString copyText() const;
    /// The Arabic search key of `text`.
    QString searchKey() const;

    bool operator==(const MushafAyah&) const = default;
};

/// The kind of a page line.
enum class MushafLineType { ayah, basmallah, surahName };

/// "ayah", "basmallah" or "surah_name".
QString toRawValue(MushafLineType type);
/// The line type whose raw value is exactly `rawValue`; none for any other text.
std::optional<MushafLineType> mushafLineTypeFromRawValue(const QString& rawValue);

/// One line of one page.
struct MushafLine {
    qint64 pageNumber = 0;
    qint64 lineNumber = 0;
    MushafLineType type = MushafLineType::ayah;
    bool isCentered = false;
    /// The surah the line belongs to where the layout gives one (a surah-name line: the surah it heads).
    std::optional<qint64> surahNumber;
    std::optional<qint64> firstWordId;
    std::optional<qint64> lastWordId;
    /// The words from `firstWordId` to `lastWordId` in id order; filled only by a page read.
    std::vector<MushafWord> words;

    bool operator==(const MushafLine&) const = default;
};

struct MushafPage {
    qint64 number = 0;
    /// By line number.
    std::vector<MushafLine> lines;

    bool operator==(const MushafPage&) const = default;
};

/// The part of one surah inside a juz or hizb, ayahs inclusive.
struct MushafAyahRange {
    qint64 surah = 0;
    qint64 firstAyah = 0;
    qint64 lastAyah = 0;

    bool operator==(const MushafAyahRange&) const = default;
};

/// One juz or one hizb.
struct MushafSection {
    qint64 number = 0;
    qint64 versesCount = 0;
    QString firstVerseKey;
    QString lastVerseKey;
    /// By surah number.
    std::vector<MushafAyahRange> ranges;

    bool operator==(const MushafSection&) const = default;
};

/// The first and last ayah printed on a page.
struct MushafPageAyahSpan {
    qint64 page = 0;
    qint64 firstSurah = 0;
    qint64 firstAyah = 0;
    qint64 lastSurah = 0;
    qint64 lastAyah = 0;

    bool operator==(const MushafPageAyahSpan&) const = default;
};

/// Everything one text import writes. The `words` of ayahs and lines are not written.
struct MushafDataset {
    std::vector<MushafSurah> surahs;
    std::vector<MushafWord> words;
    std::vector<MushafAyah> ayahs;
    std::vector<MushafLine> lines;
    std::vector<MushafSection> juz;
    std::vector<MushafSection> hizb;

    bool operator==(const MushafDataset&) const = default;
};

/// The provenance of one imported source file.
struct MushafSourceRecord {
    /// The source role, e.g. "layout", "uthmani".
    QString key;
    QString resource;
    QString fileName;
    /// 32 lower-case hexadecimal digits.
    QString md5;
    QDateTime importedAt;

    bool operator==(const MushafSourceRecord&) const = default;
};

/// The layout-independent text of an installed edition, enough to install another edition without its own
/// shared files.
struct MushafSharedText {
    struct Word {
        QString location;
        qint64 id = 0;
        /// Uthmani script.
        QString text;

        bool operator==(const Word&) const = default;
    };

    /// The source roles whose records belong to the shared text.
    static const std::set<QString>& sourceKeys();

    std::vector<MushafSurah> surahs;
    /// Words empty.
    std::vector<MushafAyah> ayahs;
    std::vector<Word> words;
    std::vector<MushafSection> juz;
    std::vector<MushafSection> hizb;
    std::vector<MushafSourceRecord> sources;
};

} // namespace tarvilo
