#include "data/mushaf/QULSourceReader.h"

#include "data/mushaf/MushafLayoutEdition.h"
#include "data/mushaf/QULJsonRow.h"
#include "data/mushaf/VarozaVmportError.h"
#include "data/mushaf/VarozaVnstallError.h"
#include "data/storage/SQLiteConnection.h"
#include "data/text/DecimalInteger.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

namespace tarvilo {

namespace {

// What the other word file must agree with, for each row of the glyph-code file: the row's three number
// texts, copied one after the other into one buffer for all rows (a string object per member would cost more
// than the whole file, and the file need not be kept while the other one is read), and how the row fared.
struct GlyphCheck {
    /// Where the row's number texts start in the buffer, and their sizes.
    std::size_t textsAt = 0;
    std::uint32_t surahSize = 0;
    std::uint32_t ayahSize = 0;
    std::uint32_t positionSize = 0;
    /// The row's "location" is its name, and its numbers are decimal integers that rebuild the name.
    bool sound = false;
    /// A row of the Uthmani file has this row's name, and it agrees on id, location and numbers.
    bool found = false;
    bool agrees = false;
};

/// The rows of the glyph-code file: each row read straight into the word it becomes (its location is the
/// row's name, its numbers 0 where they are not decimal; its Uthmani text comes later), with its check.
struct GlyphRows {
    MushafWordTable words;
    std::vector<GlyphCheck> checks;
    std::string numberTexts;

    std::string_view surah(std::size_t row) const { return text(checks[row].textsAt, checks[row].surahSize); }
    std::string_view ayah(std::size_t row) const {
        return text(checks[row].textsAt + checks[row].surahSize, checks[row].ayahSize);
    }
    std::string_view position(std::size_t row) const {
        return text(checks[row].textsAt + checks[row].surahSize + checks[row].ayahSize,
                    checks[row].positionSize);
    }

private:
    std::string_view text(std::size_t at, std::size_t size) const {
        return std::string_view(numberTexts).substr(at, size);
    }
};

struct SectionRow {
    std::optional<qint64> juzNumber;
    std::optional<qint64> hizbNumber;
    qint64 versesCount;
    QString firstVerseKey;
    QString lastVerseKey;
    std::vector<std::pair<QString, QString>> verseMapping;
};

constexpr std::string_view kId = "id";
constexpr std::string_view kText = "text";
constexpr std::string_view kVersesCount = "verses_count";
/// Words read are told of in runs of at least this many, until the last.
constexpr std::size_t kWordsToldAtOnce = 256;

// Decodes every row of a file before anything is checked, so that a file that does not decode always fails
// as malformed. Rows are decoded as the file is walked, without a row object each.
template <class Row, class Decode> std::vector<Row> decodeFile(QULSourceBytes source, Decode&& decode) {
    std::vector<Row> result;
    const QULJsonRow::Texts texts =
        QULJsonRow::forEach(std::move(source), [&](std::size_t place, const QULJsonRow& row) {
            if (place == result.size()) {
                result.emplace_back();
            }
            result[place] = decode(row);
        });
    return result;
}

[[noreturn]] void wordMismatch(std::string_view location) {
    throw VarozaVmportError::inconsistent(
        QStringLiteral("id atau lokasi kata tidak cocok: ") +
        QString::fromUtf8(location.data(), static_cast<qsizetype>(location.size())));
}

// The read with its words as the read model has them.
QULParsed withWords(QULParsedWords parsed) {
    parsed.dataset.words = parsed.words.words();
    return QULParsed{std::move(parsed.dataset), std::move(parsed.layoutName)};
}

std::uint32_t textSize(std::string_view text) {
    if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("text too long");
    }
    return static_cast<std::uint32_t>(text.size());
}

// The rows of the glyph-code file.
GlyphRows glyphRows(QULSourceBytes source) {
    GlyphRows glyphs;
    // A real row takes some ninety bytes of the file and its texts some thirty bytes of the table: room for
    // more rows than the file can hold at that rate costs only address space, since the pages of memory that
    // no row reaches are never touched.
    const auto expectedRows = static_cast<std::size_t>(source.bytes.size()) / 64 + 16;
    glyphs.words.reserve(expectedRows, expectedRows * 32);
    glyphs.checks.reserve(expectedRows);
    std::string rebuilt;
    const QULJsonRow::Texts texts =
        QULJsonRow::forEach(std::move(source), [&](std::size_t place, const QULJsonRow& row) {
            if (place == glyphs.checks.size()) {
                glyphs.words.append({}, {}, {});
                glyphs.checks.emplace_back();
            }
            GlyphCheck& check = glyphs.checks[place];
            const qint64 id = row.integer(kId);
            const std::string_view surahText = row.stringBytes("surah");
            const std::string_view ayahText = row.stringBytes("ayah");
            const std::string_view positionText = row.stringBytes("word");
            const std::string_view location = row.stringBytes("location");
            const std::string_view glyphCode = row.stringBytes(kText);
            const std::string_view key = row.keyBytes();

            check.textsAt = glyphs.numberTexts.size();
            check.surahSize = textSize(surahText);
            check.ayahSize = textSize(ayahText);
            check.positionSize = textSize(positionText);
            for (const std::string_view text : {surahText, ayahText, positionText}) {
                glyphs.numberTexts += text;
            }

            const std::optional<qint64> surah = decimalInteger(surahText);
            const std::optional<qint64> ayah = decimalInteger(ayahText);
            const std::optional<qint64> position = decimalInteger(positionText);
            glyphs.words.set(place, {id, surah.value_or(0), ayah.value_or(0), position.value_or(0)}, key,
                             glyphCode);
            check.sound = false;
            if (location == key && surah && ayah && position) {
                rebuilt.clear();
                for (const qint64 number : {*surah, *ayah, *position}) {
                    if (!rebuilt.empty()) {
                        rebuilt += ':';
                    }
                    rebuilt += std::to_string(number);
                }
                check.sound = rebuilt == key;
            }
        });
    return glyphs;
}

// Reads the Uthmani word file into the glyph rows of the same names: their text, and whether they agree.
// Throws when the two files do not list the same words. Each unbroken run of leading glyph rows that have
// their text is told to `wordsRead` as it grows; returns false when a row told of was given another text
// after.
bool joinUthmani(GlyphRows& glyphRows, QULSourceBytes source, const QULSourceReader::WordsRead& wordsRead) {
    MushafWordTable& words = glyphRows.words;
    std::vector<GlyphCheck>& checks = glyphRows.checks;
    std::unordered_map<std::string_view, std::size_t> glyphByKey;
    // Both files normally list the words in the same order; the index is built only when they do not.
    const auto glyphNamed = [&](std::size_t place, std::string_view key) -> std::optional<std::size_t> {
        if (place < words.size() && words.location(place) == key) {
            return place;
        }
        if (glyphByKey.empty()) {
            glyphByKey.reserve(words.size());
            for (std::size_t index = 0; index < words.size(); ++index) {
                glyphByKey.emplace(words.location(index), index);
            }
        }
        const auto found = glyphByKey.find(key);
        return found == glyphByKey.end() ? std::nullopt : std::optional(found->second);
    };
    std::size_t count = 0;
    // The glyph rows before `ready` all have their text; those before `told` were told of.
    std::size_t ready = 0;
    std::size_t told = 0;
    bool toldKept = true;
    const auto tell = [&](std::size_t atLeast) {
        while (ready < checks.size() && checks[ready].found) {
            ++ready;
        }
        if (wordsRead && ready - told >= atLeast) {
            wordsRead(words, told, ready);
            told = ready;
        }
    };
    const QULJsonRow::Texts texts =
        QULJsonRow::forEach(std::move(source), [&](std::size_t place, const QULJsonRow& row) {
            count = std::max(count, place + 1);
            const qint64 id = row.integer(kId);
            const std::string_view surah = row.stringBytes("surah");
            const std::string_view ayah = row.stringBytes("ayah");
            const std::string_view position = row.stringBytes("word");
            const std::string_view location = row.stringBytes("location");
            const std::string_view text = row.stringBytes(kText);
            if (const std::optional<std::size_t> glyph = glyphNamed(place, row.keyBytes())) {
                GlyphCheck& check = checks[*glyph];
                check.found = true;
                check.agrees = id == words.numbers(*glyph).id && location == words.location(*glyph) &&
                               surah == glyphRows.surah(*glyph) && ayah == glyphRows.ayah(*glyph) &&
                               position == glyphRows.position(*glyph);
                words.setText(*glyph, text);
                toldKept = toldKept && *glyph >= told;
                tell(kWordsToldAtOnce);
            }
        });
    tell(1);
    // Row names are unique within a file, so equal counts and every glyph row found make equal sets.
    if (checks.size() != count ||
        !std::all_of(checks.begin(), checks.end(), [](const GlyphCheck& check) { return check.found; })) {
        throw VarozaVmportError::inconsistent(QStringLiteral("kunci kata glyph dan uthmani tidak sama"));
    }
    return toldKept;
}

// The words of the rows, by id; the rows' checks and number texts are freed.
MushafWordTable takeWords(GlyphRows& glyphs) {
    MushafWordTable words = std::move(glyphs.words);
    glyphs = {};
    words.sortById();
    return words;
}

// A stable sort by id. The files normally list their rows in id order already; the sort, and the buffer
// it takes, is then skipped.
template <class T> void sortById(std::vector<T>& rows, qint64 T::*id) {
    const auto before = [id](const T& a, const T& b) { return a.*id < b.*id; };
    if (!std::is_sorted(rows.begin(), rows.end(), before)) {
        std::stable_sort(rows.begin(), rows.end(), before);
    }
}

std::vector<MushafAyah> ayahs(QULSourceBytes source) {
    std::vector<MushafAyah> result = decodeFile<MushafAyah>(std::move(source), [](const QULJsonRow& row) {
        return MushafAyah{
            row.integer(kId),
            row.integer("surah_number"),
            row.integer("ayah_number"),
            row.string("verse_key"),
            row.integer("words_count"),
            row.string(kText),
            {},
        };
    });
    sortById(result, &MushafAyah::id);
    return result;
}

std::vector<MushafSurah> surahs(QULSourceBytes source) {
    std::vector<MushafSurah> result = decodeFile<MushafSurah>(std::move(source), [](const QULJsonRow& row) {
        return MushafSurah{
            row.integer(kId),          row.string("name_arabic"),       row.string("name_simple"),
            row.string("name"),        row.integer("revelation_order"), row.string("revelation_place"),
            row.integer(kVersesCount), row.boolean("bismillah_pre"),
        };
    });
    sortById(result, &MushafSurah::number);
    return result;
}

MushafAyahRange ayahRange(const QString& surah, const QString& range) {
    std::vector<qint64> numbers;
    for (QStringView piece : QStringView(range).split(u'-', Qt::SkipEmptyParts)) {
        if (const std::optional<qint64> number = decimalInteger(piece)) {
            numbers.push_back(*number);
        }
    }
    const std::optional<qint64> surahNumber = decimalInteger(surah);
    if (!surahNumber || numbers.size() != 2) {
        throw VarozaVmportError::malformed(QStringLiteral("verse_mapping: ") + surah + QLatin1Char(' ') +
                                           range);
    }
    return MushafAyahRange{*surahNumber, numbers[0], numbers[1]};
}

QULSourceBytes loadFromDisk(const QString& path, qint64 maxBytes) {
    return QULSourceBytes::read(path, maxBytes);
}

QString quotedTableName(const char* name) {
    return QString::fromLatin1(name);
}

} // namespace

QULParsed QULSourceReader::read(const QULSourceFiles& files) {
    return read(files, loadFromDisk, {});
}

QULParsed QULSourceReader::read(const QString& layoutDatabase, const QString& glyphCodes,
                                const MushafSharedText& shared) {
    return read(layoutDatabase, glyphCodes, shared, loadFromDisk, {});
}

QULParsed QULSourceReader::read(const QULSourceFiles& files, const Loader& load,
                                const Cancellation& isCancelled) {
    return withWords(readWords(files, load, isCancelled));
}

QULParsed QULSourceReader::read(const QString& layoutDatabase, const QString& glyphCodes,
                                const MushafSharedText& shared, const Loader& load,
                                const Cancellation& isCancelled) {
    return withWords(readWords(layoutDatabase, glyphCodes, shared, load, isCancelled));
}

QULParsedWords QULSourceReader::readWords(const QULSourceFiles& files, const Loader& load,
                                          const Cancellation& isCancelled) {
    return readWords(files, load, isCancelled, {});
}

QULParsedWords QULSourceReader::readWords(const QULSourceFiles& files, const Loader& load,
                                          const Cancellation& isCancelled, const WordsRead& wordsRead) {
    return readWords(files, load, isCancelled, wordsRead, {});
}

QULParsedWords QULSourceReader::readWords(const QULSourceFiles& files, const Loader& load,
                                          const Cancellation& isCancelled, const WordsRead& wordsRead,
                                          const PartRead& partRead) {
    const auto json = [&load](const QString& path) { return load(path, QULSourceBytes::maxJsonBytes); };
    QULParsedWords parsed;
    MushafDataset& dataset = parsed.dataset;

    // The metadata files need nothing of the words: they are read on a thread of their own while the word
    // files and the layout are read here. The first failure is thrown as reading the files one after another
    // would throw it: glyph codes, Uthmani words, ayahs, surah names, layout, juz, hizb. A step that one
    // before it would have stopped may still run; nothing of it is kept.
    std::exception_ptr wordsFailure;
    std::exception_ptr ayahsFailure;
    std::exception_ptr layoutFailure;
    std::exception_ptr sectionsFailure;
    std::jthread metadata([&] {
        try {
            dataset.ayahs = ayahs(json(files.ayahMetadata()));
            dataset.surahs = surahs(json(files.surahNames()));
        } catch (...) {
            ayahsFailure = std::current_exception();
            return;
        }
        try {
            dataset.juz = sections(json(files.juzMetadata()));
            dataset.hizb = sections(json(files.hizbMetadata()));
        } catch (...) {
            sectionsFailure = std::current_exception();
            return;
        }
        if (partRead) {
            MushafWordFeed::Part part{MushafWordFeed::Part::Kind::metadata, {}};
            part.dataset.surahs = dataset.surahs;
            part.dataset.ayahs = dataset.ayahs;
            part.dataset.juz = dataset.juz;
            part.dataset.hizb = dataset.hizb;
            try {
                partRead(std::move(part));
            } catch (...) {
                sectionsFailure = std::current_exception();
            }
        }
    });

    try {
        GlyphRows glyphs = glyphRows(json(files.glyphCodes()));
        parsed.handedWordsKept = joinUthmani(glyphs, json(files.uthmani()), wordsRead);
        for (std::size_t row = 0; row < glyphs.checks.size(); ++row) {
            if (!glyphs.checks[row].agrees || !glyphs.checks[row].sound) {
                wordMismatch(glyphs.words.location(row));
            }
        }
        parsed.words = takeWords(glyphs);
    } catch (...) {
        wordsFailure = std::current_exception();
    }
    if (!wordsFailure) {
        try {
            Layout layout =
                readLayout(load(files.layoutDatabase(), QULSourceBytes::maxDatabaseBytes), isCancelled);
            dataset.lines = std::move(layout.lines);
            parsed.layoutName = std::move(layout.name);
            if (partRead) {
                MushafWordFeed::Part part{MushafWordFeed::Part::Kind::layout, {}};
                part.dataset.lines = dataset.lines;
                partRead(std::move(part));
            }
        } catch (...) {
            layoutFailure = std::current_exception();
        }
    }
    metadata.join();
    for (const std::exception_ptr& failure : {wordsFailure, ayahsFailure, layoutFailure, sectionsFailure}) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
    return parsed;
}

QULParsedWords QULSourceReader::readWords(const QString& layoutDatabase, const QString& glyphCodes,
                                          const MushafSharedText& shared, const Loader& load,
                                          const Cancellation& isCancelled) {
    GlyphRows glyphs = glyphRows(load(glyphCodes, QULSourceBytes::maxJsonBytes));

    // The shared words by location (as UTF-8, like the glyph rows' names); a repeated location keeps its
    // first word.
    std::string sharedLocations;
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    spans.reserve(shared.words.size());
    for (const MushafSharedText::Word& word : shared.words) {
        const std::string location = word.location.toStdString();
        spans.emplace_back(sharedLocations.size(), location.size());
        sharedLocations += location;
    }
    std::unordered_map<std::string_view, const MushafSharedText::Word*> sharedByLocation;
    sharedByLocation.reserve(shared.words.size());
    for (std::size_t index = 0; index < shared.words.size(); ++index) {
        const auto [at, size] = spans[index];
        sharedByLocation.try_emplace(std::string_view(sharedLocations).substr(at, size),
                                     &shared.words[index]);
    }
    MushafWordTable& words = glyphs.words;
    bool sameKeys = sharedByLocation.size() == shared.words.size() && words.size() == shared.words.size();
    for (std::size_t row = 0; sameKeys && row < words.size(); ++row) {
        sameKeys = sharedByLocation.contains(words.location(row));
    }
    if (!sameKeys) {
        throw VarozaVmportError::inconsistent(QStringLiteral("kunci kata glyph dan teks bersama tidak sama"));
    }

    QULParsedWords parsed;
    MushafDataset& dataset = parsed.dataset;
    for (std::size_t row = 0; row < words.size(); ++row) {
        const MushafSharedText::Word& word = *sharedByLocation.at(words.location(row));
        if (words.numbers(row).id != word.id || !glyphs.checks[row].sound) {
            wordMismatch(words.location(row));
        }
        words.setText(row, word.text.toStdString());
    }
    parsed.words = takeWords(glyphs);

    Layout layout = readLayout(load(layoutDatabase, QULSourceBytes::maxDatabaseBytes), isCancelled);
    dataset.lines = std::move(layout.lines);
    parsed.layoutName = std::move(layout.name);
    dataset.surahs = shared.surahs;
    dataset.ayahs = shared.ayahs;
    dataset.juz = shared.juz;
    dataset.hizb = shared.hizb;
    return parsed;
}

QULSourceReader::Layout QULSourceReader::readLayout(QULSourceBytes source, const Cancellation& isCancelled) {
    // The file comes from outside: read from the bytes already read; the connection trusts nothing in its
    // schema, and the values and the work of its queries are bounded tighter still.
    const QString fileName = source.fileName;
    std::optional<SQLiteConnection> connection;
    try {
        connection.emplace(source.bytes);
    } catch (const SQLiteStoreError& error) {
        throw VarozaVmportError::malformed(fileName + QStringLiteral(": ") + error.message);
    }
    source.bytes.clear();
    connection->limitQueries(maxLayoutValueBytes, maxLayoutQuerySteps, isCancelled);
    try {
        return readLayout(*connection, fileName);
    } catch (const SQLiteStoreError&) {
        switch (connection->interruption()) {
        case SQLiteConnection::Interruption::cancelled:
            throw VarozaVnstallError::cancelled();
        case SQLiteConnection::Interruption::tooMuchWork:
            throw VarozaVmportError::malformed(fileName +
                                               QStringLiteral(": kueri tata letak dihentikan, terlalu lama"));
        case SQLiteConnection::Interruption::none:
            break;
        }
        throw;
    }
}

QULSourceReader::Layout QULSourceReader::readLayout(SQLiteConnection& connection, const QString& fileName) {
    // Only stored rows are read: a view or a virtual table could compute anything.
    for (const char* table : {"pages", "info"}) {
        const std::vector<QString> types = connection.query(
            QStringLiteral("SELECT type FROM pragma_table_list WHERE schema = 'main' AND name = ?"),
            {quotedTableName(table)}, [](const SQLiteRow& row) { return row.string(0); });
        if (!types.empty() && types.front() != QLatin1String("table")) {
            throw VarozaVmportError::malformed(
                fileName +
                QStringLiteral(": \"%1\" bukan tabel biasa (%2)").arg(quotedTableName(table), types.front()));
        }
    }
    Layout layout;
    // The rows come in page order: a page with more lines than a page has ends the read at once, before a
    // layout padded with millions of lines is held in memory.
    std::optional<qint64> currentPage;
    qint64 linesOnPage = 0;
    layout.lines = connection.query(
        QStringLiteral(
            "SELECT page_number, line_number, line_type, is_centered, first_word_id, last_word_id, "
            "surah_number\nFROM pages ORDER BY page_number, line_number"),
        {}, [&](const SQLiteRow& row) {
            const std::optional<MushafLineType> type = mushafLineTypeFromRawValue(row.string(2));
            const std::optional<qint64> page = row.optionalInt(0);
            const std::optional<qint64> line = row.optionalInt(1);
            if (!type || !page || !line) {
                throw VarozaVmportError::malformed(QStringLiteral("baris layout tidak dikenal: ") +
                                                   row.string(0) + QLatin1Char(':') + row.string(1) +
                                                   QLatin1Char(' ') + row.string(2));
            }
            linesOnPage = page == currentPage ? linesOnPage + 1 : 1;
            currentPage = page;
            if (linesOnPage > MushafLayoutEdition::linesPerPage) {
                throw VarozaVmportError::inconsistent(QStringLiteral("halaman %1 memuat lebih dari %2 baris")
                                                          .arg(*page)
                                                          .arg(MushafLayoutEdition::linesPerPage));
            }
            return MushafLine{
                *page,
                *line,
                *type,
                row.optionalInt(3) == 1,
                row.optionalInt(6),
                row.optionalInt(4),
                row.optionalInt(5),
                {},
            };
        });
    const std::vector<QString> names = connection.query(QStringLiteral("SELECT name FROM info LIMIT 1"), {},
                                                        [](const SQLiteRow& row) { return row.string(0); });
    layout.name = names.empty() ? QString() : names.front();
    return layout;
}

std::vector<MushafSection> QULSourceReader::sections(QULSourceBytes source) {
    const std::vector<SectionRow> rows = decodeFile<SectionRow>(std::move(source), [](const QULJsonRow& row) {
        return SectionRow{
            row.optionalInteger("juz_number"), row.optionalInteger("hizb_number"),
            row.integer(kVersesCount),         row.string("first_verse_key"),
            row.string("last_verse_key"),      row.stringMap("verse_mapping"),
        };
    });
    std::vector<MushafSection> result;
    result.reserve(rows.size());
    for (const SectionRow& row : rows) {
        const std::optional<qint64> number = row.juzNumber ? row.juzNumber : row.hizbNumber;
        if (!number) {
            throw VarozaVmportError::malformed(QStringLiteral("nomor juz/hizb hilang"));
        }
        MushafSection section{*number, row.versesCount, row.firstVerseKey, row.lastVerseKey, {}};
        std::set<qint64> surahs;
        for (const auto& [surah, range] : row.verseMapping) {
            section.ranges.push_back(ayahRange(surah, range));
            // One range per surah: a repeated member (or "2" beside "+2") would only fail later, as a
            // constraint of the store.
            if (!surahs.insert(section.ranges.back().surah).second) {
                throw VarozaVmportError::malformed(QStringLiteral("verse_mapping: ") + surah +
                                                   QLatin1Char(' ') + range);
            }
        }
        std::stable_sort(
            section.ranges.begin(), section.ranges.end(),
            [](const MushafAyahRange& a, const MushafAyahRange& b) { return a.surah < b.surah; });
        result.push_back(std::move(section));
    }
    sortById(result, &MushafSection::number);
    return result;
}

} // namespace tarvilo
