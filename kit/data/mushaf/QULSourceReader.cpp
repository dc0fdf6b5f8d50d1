#include "data/mushaf/QULSourceReader.h"

#include "data/mushaf/QULJsonRow.h"
#include "data/mushaf/VarozaVmportError.h"
#include "data/mushaf/VarozaVnstallError.h"
#include "data/storage/SQLiteConnection.h"
#include "data/text/DecimalInteger.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <optional>
#include <set>

namespace tarvilo {

namespace {

// A row of the glyph-code file or of the Uthmani word file, keyed by its location.
struct WordRow {
    QString key;
    qint64 id;
    QString surah;
    QString ayah;
    QString word;
    QString location;
    QString text;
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

// Decodes every row of a file before anything is checked, so that a file that does not decode always fails
// as malformed.
template <class Row, class Decode> std::vector<Row> decodeFile(QULSourceBytes source, Decode&& decode) {
    const std::vector<QULJsonRow> rows = QULJsonRow::parse(std::move(source));
    std::vector<Row> result;
    result.reserve(rows.size());
    for (const QULJsonRow& row : rows) {
        result.push_back(decode(row));
    }
    return result;
}

std::vector<WordRow> wordRows(QULSourceBytes source) {
    return decodeFile<WordRow>(std::move(source), [](const QULJsonRow& row) {
        return WordRow{
            row.key(),          row.integer(kId),       row.string("surah"), row.string("ayah"),
            row.string("word"), row.string("location"), row.string(kText),
        };
    });
}

[[noreturn]] void wordMismatch(const QString& location) {
    throw VarozaVmportError::inconsistent(QStringLiteral("id atau lokasi kata tidak cocok: ") + location);
}

// The word of glyph-code row `glyph` with Uthmani `text`, once its numbers are integers that rebuild its
// location.
MushafWord joinedWord(const WordRow& glyph, QString text) {
    const std::optional<qint64> surah = decimalInteger(glyph.surah);
    const std::optional<qint64> ayah = decimalInteger(glyph.ayah);
    const std::optional<qint64> position = decimalInteger(glyph.word);
    if (!surah || !ayah || !position) {
        wordMismatch(glyph.key);
    }
    const QString rebuilt = QString::number(*surah) + QLatin1Char(':') + QString::number(*ayah) +
                            QLatin1Char(':') + QString::number(*position);
    if (rebuilt != glyph.key) {
        wordMismatch(glyph.key);
    }
    return MushafWord{glyph.id, *surah, *ayah, *position, glyph.key, glyph.text, std::move(text)};
}

void sortWords(std::vector<MushafWord>& words) {
    std::stable_sort(words.begin(), words.end(),
                     [](const MushafWord& a, const MushafWord& b) { return a.id < b.id; });
}

template <class T> void sortById(std::vector<T>& rows, qint64 T::*id) {
    std::stable_sort(rows.begin(), rows.end(), [id](const T& a, const T& b) { return a.*id < b.*id; });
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

QString tableName(const char* name) {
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
    const auto json = [&load](const QString& path) { return load(path, QULSourceBytes::maxJsonBytes); };
    const std::vector<WordRow> glyphs = wordRows(json(files.glyphCodes()));
    const std::vector<WordRow> uthmani = wordRows(json(files.uthmani()));

    // Both files normally list the words in the same order; the index is built only when they do not.
    QHash<QString, const WordRow*> uthmaniByLocation;
    const auto uthmaniRow = [&](std::size_t index, const QString& location) -> const WordRow* {
        if (index < uthmani.size() && uthmani[index].key == location) {
            return &uthmani[index];
        }
        if (uthmaniByLocation.isEmpty()) {
            uthmaniByLocation.reserve(static_cast<qsizetype>(uthmani.size()));
            for (const WordRow& row : uthmani) {
                uthmaniByLocation.insert(row.key, &row);
            }
        }
        return uthmaniByLocation.value(location);
    };
    // Row names are unique within a file, so equal counts and every glyph location found make equal sets.
    const VarozaVmportError differentKeys =
        VarozaVmportError::inconsistent(QStringLiteral("kunci kata glyph dan uthmani tidak sama"));
    if (glyphs.size() != uthmani.size()) {
        throw differentKeys;
    }
    std::vector<const WordRow*> texts(glyphs.size());
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        texts[i] = uthmaniRow(i, glyphs[i].key);
        if (texts[i] == nullptr) {
            throw differentKeys;
        }
    }

    QULParsed parsed;
    MushafDataset& dataset = parsed.dataset;
    dataset.words.reserve(glyphs.size());
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const WordRow& glyph = glyphs[i];
        const WordRow& text = *texts[i];
        if (glyph.id != text.id || glyph.location != glyph.key || text.location != glyph.key ||
            glyph.surah != text.surah || glyph.ayah != text.ayah || glyph.word != text.word) {
            wordMismatch(glyph.key);
        }
        dataset.words.push_back(joinedWord(glyph, text.text));
    }
    sortWords(dataset.words);

    dataset.ayahs = ayahs(json(files.ayahMetadata()));
    dataset.surahs = surahs(json(files.surahNames()));
    Layout layout =
        readLayout(load(files.layoutDatabase(), QULSourceBytes::maxLayoutDatabaseBytes), isCancelled);
    dataset.lines = std::move(layout.lines);
    parsed.layoutName = std::move(layout.name);
    dataset.juz = sections(json(files.juzMetadata()));
    dataset.hizb = sections(json(files.hizbMetadata()));
    return parsed;
}

QULParsed QULSourceReader::read(const QString& layoutDatabase, const QString& glyphCodes,
                                const MushafSharedText& shared, const Loader& load,
                                const Cancellation& isCancelled) {
    const std::vector<WordRow> glyphs = wordRows(load(glyphCodes, QULSourceBytes::maxJsonBytes));

    QHash<QString, const MushafSharedText::Word*> sharedByLocation;
    sharedByLocation.reserve(static_cast<qsizetype>(shared.words.size()));
    for (const MushafSharedText::Word& word : shared.words) {
        if (!sharedByLocation.contains(word.location)) {
            sharedByLocation.insert(word.location, &word);
        }
    }
    const bool sameKeys = static_cast<std::size_t>(sharedByLocation.size()) == shared.words.size() &&
                          glyphs.size() == shared.words.size() &&
                          std::all_of(glyphs.begin(), glyphs.end(),
                                      [&](const WordRow& row) { return sharedByLocation.contains(row.key); });
    if (!sameKeys) {
        throw VarozaVmportError::inconsistent(QStringLiteral("kunci kata glyph dan teks bersama tidak sama"));
    }

    QULParsed parsed;
    MushafDataset& dataset = parsed.dataset;
    dataset.words.reserve(glyphs.size());
    for (const WordRow& glyph : glyphs) {
        const MushafSharedText::Word& word = *sharedByLocation.value(glyph.key);
        if (glyph.id != word.id || glyph.location != glyph.key) {
            wordMismatch(glyph.key);
        }
        dataset.words.push_back(joinedWord(glyph, word.text));
    }
    sortWords(dataset.words);

    Layout layout = readLayout(load(layoutDatabase, QULSourceBytes::maxLayoutDatabaseBytes), isCancelled);
    dataset.lines = std::move(layout.lines);
    parsed.layoutName = std::move(layout.name);
    dataset.surahs = shared.surahs;
    dataset.ayahs = shared.ayahs;
    dataset.juz = shared.juz;
    dataset.hizb = shared.hizb;
    return parsed;
}

QULSourceReader::Layout QULSourceReader::readLayout(QULSourceBytes source, const Cancellation& isCancelled) {
    // The file comes from outside: read from the bytes already read, and nothing in its schema is trusted
    // to run; its values and the work of its queries are bounded.
    const QString fileName = source.fileName;
    SQLiteConnection connection(source.bytes);
    source.bytes.clear();
    connection.distrustSchema();
    connection.limitQueries(maxLayoutValueBytes, maxLayoutQuerySteps, isCancelled);
    try {
        return readLayout(connection, fileName);
    } catch (const SQLiteStoreError&) {
        switch (connection.interruption()) {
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
            {tableName(table)}, [](const SQLiteRow& row) { return row.string(0); });
        if (!types.empty() && types.front() != QLatin1String("table")) {
            throw VarozaVmportError::malformed(
                fileName +
                QStringLiteral(": \"%1\" bukan tabel biasa (%2)").arg(tableName(table), types.front()));
        }
    }
    Layout layout;
    layout.lines = connection.query(
        QStringLiteral(
            "SELECT page_number, line_number, line_type, is_centered, first_word_id, last_word_id, "
            "surah_number\nFROM pages ORDER BY page_number, line_number"),
        {}, [](const SQLiteRow& row) {
            const std::optional<MushafLineType> type = mushafLineTypeFromRawValue(row.string(2));
            const std::optional<qint64> page = row.optionalInt(0);
            const std::optional<qint64> line = row.optionalInt(1);
            if (!type || !page || !line) {
                throw VarozaVmportError::malformed(QStringLiteral("baris layout tidak dikenal: ") +
                                                   row.string(0) + QLatin1Char(':') + row.string(1) +
                                                   QLatin1Char(' ') + row.string(2));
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
