/*
 * Turns a description of roots, lemmas and stems held in memory into the three database files of a
 * morphology export, sound or damaged in a chosen way. A description comes from `sample`, which is
 * small and written by hand, or from `generated`, which spreads given words over invented
 * entities. `damage` then either changes the rows at once or notes a file-level damage, and
 * `write` reads both when it creates the files. Damage therefore has to be applied before `write`,
 * and rows have to be in place before a damage that edits them.
 */
#include "support/MorphologyExportBuilder.h"

#include "data/storage/SQLiteConnection.h"
#include "data/text/ArabicText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <random>
#include <stdexcept>

namespace tarvilo::test {

namespace {

// The SQL names that differ between the three kinds. They are joined into the statements as they
// stand, so they must be plain identifiers. `entityColumns` lists the three columns that take an
// entity's id, text and textClean, in that order.
struct Tables {
    QString entities;
    QString entityColumns;
    QString links;
    QString linkColumn;
};

Tables tablesOf(MorphologyKind kind) {
    switch (kind) {
    case MorphologyKind::root:
        return {u"roots"_qs, u"id, arabic_trilateral, english_trilateral"_qs, u"root_words"_qs,
                u"root_id"_qs};
    case MorphologyKind::lemma:
        return {u"lemmas"_qs, u"id, text, text_clean"_qs, u"lemma_words"_qs, u"lemma_id"_qs};
    case MorphologyKind::stem:
        return {u"stems"_qs, u"id, text, text_clean"_qs, u"stem_words"_qs, u"stem_id"_qs};
    }
    return {};
}

QString sourcePathOf(const MorphologySourceFiles& files, MorphologyKind kind) {
    switch (kind) {
    case MorphologyKind::root:
        return files.root;
    case MorphologyKind::lemma:
        return files.lemma;
    case MorphologyKind::stem:
        return files.stem;
    }
    return {};
}

using Damage = MorphologyExportBuilder::Damage;

// Writes one file from scratch. Comparing the empty optional with a `Damage` value gives false, so
// without damage every check below falls through to the full schema.
void writeFile(const QString& path, const MorphologyExportBuilder::Source& source, MorphologyKind kind,
               std::optional<Damage> damage) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        throw std::runtime_error("cannot create the folder of " + path.toStdString());
    }
    // A file left from an earlier write would already hold the tables and make CREATE TABLE fail.
    // The result is ignored because usually there is nothing to remove.
    QFile::remove(path);
    // Leaves before a connection is opened, so the file holds nothing but the filler bytes.
    if (damage == Damage::notADatabase) {
        QFile file(path);
        const QByteArray bytes(4096, 'x');
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            throw std::runtime_error("cannot write " + path.toStdString());
        }
        return;
    }
    const Tables tables = tablesOf(kind);
    // The column list, the placeholders and the bound values must agree in number: five of each
    // normally, four with `missingColumn`.
    const QString entityColumns = tables.entityColumns + u", words_count"_qs +
                                  (damage == Damage::missingColumn ? QString() : u", uniq_words_count"_qs);
    SQLiteConnection database(path, false, SQLiteConnection::SchemaObjects::any);
    // One transaction per file spares the thousands of rows of a generated export a commit each.
    database.transaction([&] {
        if (damage != Damage::missingEntityTable) {
            database.execute(u"CREATE TABLE "_qs + tables.entities + u" ("_qs + entityColumns + u")"_qs);
            const QString placeholders =
                damage == Damage::missingColumn ? u"?, ?, ?, ?"_qs : u"?, ?, ?, ?, ?"_qs;
            SQLiteStatement insert = database.prepare(u"INSERT INTO "_qs + tables.entities + u" VALUES ("_qs +
                                                      placeholders + u")"_qs);
            for (const auto& entity : source.entities) {
                std::vector<SQLiteValue> values{entity.id, entity.text, entity.textClean, entity.wordsCount};
                if (damage != Damage::missingColumn) {
                    values.push_back(entity.uniqueWordsCount);
                }
                insert.runAgain(values);
            }
            // The new table has no INTEGER PRIMARY KEY, so SQLite numbers its rows itself and the
            // first inserted entity has rowid 1, whatever its own id is.
            if (damage == Damage::hugeId) {
                // A literal beyond 64 bits, which the engine keeps as a real.
                database.execute(u"UPDATE "_qs + tables.entities +
                                 u" SET id = 99999999999999999999 WHERE rowid = 1"_qs);
            }
        }
        if (damage != Damage::missingLinkTable) {
            database.execute(u"CREATE TABLE "_qs + tables.links + u" ("_qs + tables.linkColumn +
                             u", word_location)"_qs);
            SQLiteStatement insert =
                database.prepare(u"INSERT INTO "_qs + tables.links + u" VALUES (?, ?)"_qs);
            for (const auto& link : source.links) {
                insert.runAgain({link.id, link.location});
            }
        }
    });
}

} // namespace

MorphologyExportBuilder::Source& MorphologyExportBuilder::source(MorphologyKind kind) {
    return kind == MorphologyKind::root ? root : kind == MorphologyKind::lemma ? lemma : stem;
}

const MorphologyExportBuilder::Source& MorphologyExportBuilder::source(MorphologyKind kind) const {
    return kind == MorphologyKind::root ? root : kind == MorphologyKind::lemma ? lemma : stem;
}

// Row damages edit the stored description immediately and need at least one entity or link, since
// `front` and `back` of an empty vector are undefined. The file-level ones are kept per kind until
// `write`; a second one for the same kind replaces the first, while row damages add up.
MorphologyExportBuilder& MorphologyExportBuilder::damage(MorphologyKind kind, Damage damage) {
    Source& file = source(kind);
    switch (damage) {
    case Damage::nonNumericId:
        file.entities.front().id = u"x1"_qs;
        break;
    case Damage::nullId:
        file.entities.front().id = nullptr;
        break;
    case Damage::realId:
        file.entities.front().id = 1.5;
        break;
    case Damage::duplicateId:
        // Takes effect only with two or more entities. The sample's root ids 2, 1, 3 become 2, 1,
        // 2.
        file.entities.back().id = file.entities.front().id;
        break;
    case Damage::danglingLink:
        // No entity of `sample` has the id 999; the ids there end at 21.
        file.links.front().id = qint64(999);
        break;
    case Damage::nullLink:
        file.links.front().id = nullptr;
        break;
    case Damage::locationTwice:
        file.links.back().location = file.links.front().location;
        break;
    case Damage::malformedLocation:
        file.links.front().location = u"2:x:3"_qs;
        break;
    case Damage::hugeId:
    case Damage::missingEntityTable:
    case Damage::missingLinkTable:
    case Damage::missingColumn:
    case Damage::notADatabase:
        schemaDamage_[kind] = damage;
        break;
    }
    return *this;
}

void MorphologyExportBuilder::write(const MorphologySourceFiles& files) const {
    for (const MorphologyKind kind : allMorphologyKinds) {
        const auto damage = schemaDamage_.find(kind);
        writeFile(sourcePathOf(files, kind), source(kind), kind,
                  damage == schemaDamage_.end() ? std::nullopt : std::optional(damage->second));
    }
}

MorphologyExportBuilder MorphologyExportBuilder::sample() {
    MorphologyExportBuilder builder;
    // Entity rows are written out of id order on purpose.
    builder.root.entities = {
        {qint64(2), u"ع ل م"_qs, u"E l m"_qs, qint64(2), qint64(1)},
        {qint64(1), u"ك ت ب"_qs, u"k t b"_qs, qint64(3), qint64(2)},
        {qint64(3), u"ق و ل"_qs, u"q w l"_qs, nullptr, nullptr},
    };
    builder.root.links = {
        {qint64(1), u"1:1:1"_qs}, {qint64(2), u"1:1:2"_qs}, {qint64(1), u"1:1:3"_qs},
        {qint64(1), u"1:2:1"_qs}, {qint64(2), u"1:2:2"_qs}, {qint64(2), u"1:2:3"_qs},
    };
    // Ids and counts are mixed on purpose between numbers and numeric text: lemma 13 has a text id
    // while its link holds the number, and lemma 12 has the text "2" as its count. Lemma 13 is the
    // one without a root, as no root link names its word "1:1:4".
    builder.lemma.entities = {
        {qint64(10), u"كِتَاب"_qs, u"كتاب"_qs, qint64(2), qint64(1)},
        {qint64(11), u"كَتَبَ"_qs, u"كتب"_qs, qint64(1), qint64(1)},
        {u"13"_qs, u"فِى"_qs, u"فى"_qs, qint64(1), qint64(1)},
        {qint64(12), u"عَلِمَ"_qs, u"علم"_qs, u"2"_qs, nullptr},
    };
    builder.lemma.links = {
        {qint64(10), u"1:1:1"_qs}, {qint64(12), u"1:1:2"_qs}, {qint64(11), u"1:1:3"_qs},
        {qint64(13), u"1:1:4"_qs}, {qint64(10), u"1:2:1"_qs}, {qint64(12), u"1:2:2"_qs},
    };
    builder.stem.entities = {
        {qint64(20), u"كِتَاب"_qs, u"كتاب"_qs, qint64(2), qint64(1)},
        {qint64(21), u"عَلِمَ"_qs, u"علم"_qs, qint64(1), qint64(1)},
    };
    // Here the mix is the other way round: the link holds the text "21" and the entity the number.
    builder.stem.links = {
        {qint64(20), u"1:1:1"_qs},
        {u"21"_qs, u"1:1:2"_qs},
        {qint64(20), u"1:2:1"_qs},
    };
    return builder;
}

// The id is (ayah - 1) * 4 + position, so "1:2:3" gets 7.
QHash<QString, qint64> MorphologyExportBuilder::sampleWordIds() {
    QHash<QString, qint64> ids;
    qint64 id = 0;
    for (int ayah = 1; ayah <= 2; ++ayah) {
        for (int position = 1; position <= 4; ++position) {
            ids.insert(u"1:%1:%2"_qs.arg(ayah).arg(position), ++id);
        }
    }
    return ids;
}

// Works in three steps: invent the entities without counts, link each word that has an Arabic
// letter to a lemma and from there to a stem and root, then fill the counts from those links.
// Indexes are counted from 0 throughout and the stored ids are index + 1.
MorphologyExportBuilder MorphologyExportBuilder::generated(const std::vector<MushafSharedText::Word>& words) {
    // Letters that the Arabic search key keeps as they are, with a Latin transliteration each.
    static const QString arabic = u"بتثجحخدذرزسشصضطظعغفقكلمنه"_qs;
    // Parallel to `arabic`: the same index gives a letter and its transliteration, so both strings
    // must keep `letterCount` characters in matching order.
    static const QString latin = u"btvjHxd*rzs$SDTZEgfqklmnh"_qs;
    constexpr qint64 letterCount = 25;
    constexpr qint64 rootCount = 1700;
    constexpr qint64 lemmaCount = 4800;
    constexpr qint64 rootedLemmas = 4400;
    constexpr qint64 stemCount = 6000;
    constexpr qint64 threeLetterKeys = letterCount * letterCount * letterCount;

    std::vector<QString> rootLetters(rootCount);
    MorphologyExportBuilder builder;
    for (qint64 i = 0; i < rootCount; ++i) {
        // A bijection of 0 ..< 25^3 spreads the first three letters; every fourth root has a fourth one.
        const qint64 key = (i * 7919) % threeLetterKeys;
        // Splits the key into three base-25 digits. Root index 1 has key 7919, digits 12, 16 and
        // 19, and so the transliteration "S E q". As 7919 shares no factor with 25^3, no two roots
        // get the same three digits.
        std::vector<qint64> indexes{key / (letterCount * letterCount), (key / letterCount) % letterCount,
                                    key % letterCount};
        if (i % 4 == 3) {
            indexes.push_back((i / 4) % letterCount);
        }
        QStringList letters;
        QStringList transliterated;
        for (const qint64 index : indexes) {
            letters.append(arabic.at(index));
            transliterated.append(latin.at(index));
        }
        // Kept without spaces as the beginning of lemma texts, while the entity itself shows the
        // letters spaced.
        rootLetters[i] = letters.join(QString());
        builder.root.entities.push_back(
            {i + 1, letters.join(QLatin1Char(' ')), transliterated.join(QLatin1Char(' ')), nullptr, nullptr});
    }
    const auto lemmaText = [&](qint64 lemma) {
        // Rooted lemmas reuse the roots in rounds of 1700, and the letter added below marks the
        // round: lemmas 0, 1700 and 3400 share root 0 but end in letters 0, 1 and 2. Rootless ones
        // start with two neighbouring letters, or one at index 24, where `mid` stops at the end of
        // the string.
        const QString base =
            lemma < rootedLemmas ? rootLetters[lemma % rootCount] : arabic.mid(lemma % letterCount, 2);
        return base + arabic.at((lemma / rootCount) % letterCount);
    };
    for (qint64 i = 0; i < lemmaCount; ++i) {
        // The text carries a final fatha and the clean text does not, so the two columns differ.
        builder.lemma.entities.push_back(
            {i + 1, lemmaText(i) + QChar(0x064E), lemmaText(i), nullptr, nullptr});
    }
    for (qint64 i = 0; i < stemCount; ++i) {
        // The first 4800 stems match the lemmas one to one. The other 1200 are second stems of
        // lemmas 0 to 1199, told apart by an added letter: stem 4800 belongs to lemma 0.
        const QString text = lemmaText(i % lemmaCount) + (i < lemmaCount ? QString() : u"ن"_qs);
        builder.stem.entities.push_back({i + 1, text + QChar(0x0650), text, nullptr, nullptr});
    }

    std::vector<qint64> rootWords(rootCount), lemmaWords(lemmaCount), stemWords(stemCount);
    std::vector<QSet<QString>> rootTexts(rootCount), lemmaTexts(lemmaCount), stemTexts(stemCount);
    // The standard fixes the output of this engine for a given seed. The draws are reduced with
    // `%` because the library distributions may differ between implementations.
    std::mt19937 random(33);
    for (const MushafSharedText::Word& word : words) {
        if (!ArabicText::containsArabicLetters(word.text)) {
            continue;
        }
        // Squaring a uniform draw favours low indexes, so a few lemmas carry many words.
        const double draw = double(random() % 1000000) / 1000000.0;
        // A draw of 0.5 gives 0.25 * 4800 = lemma 1200, so about half of the words fall on the
        // first quarter of the lemmas. The largest draw, 0.999999, still gives 4799; `min` keeps
        // the index in range regardless.
        const qint64 lemma = std::min<qint64>(lemmaCount - 1, qint64(draw * draw * lemmaCount));
        // Only lemmas below 1200 have a second stem, and only they use up another random number.
        // Swapping the two conditions would shift all later draws and change the export.
        const qint64 stem =
            (lemma < stemCount - lemmaCount && random() % 2 == 0) ? lemma + lemmaCount : lemma;
        builder.lemma.links.push_back({lemma + 1, word.location});
        builder.stem.links.push_back({stem + 1, word.location});
        ++lemmaWords[lemma];
        lemmaTexts[lemma].insert(word.text);
        ++stemWords[stem];
        stemTexts[stem].insert(word.text);
        // The same remainder as in `lemmaText`, so the linked root is the one the lemma's letters
        // come from: lemma 1705 belongs to root index 5, id 6.
        if (lemma < rootedLemmas) {
            const qint64 root = lemma % rootCount;
            builder.root.links.push_back({root + 1, word.location});
            ++rootWords[root];
            rootTexts[root].insert(word.text);
        }
    }
    // Runs after all links exist and replaces the NULL counts. An entity that received no word
    // ends with 0, and repeated word texts count once in the unique count.
    const auto setCounts = [](std::vector<Entity>& entities, const std::vector<qint64>& counts,
                              const std::vector<QSet<QString>>& texts) {
        for (std::size_t i = 0; i < entities.size(); ++i) {
            entities[i].wordsCount = counts[i];
            entities[i].uniqueWordsCount = qint64(texts[i].size());
        }
    };
    setCounts(builder.root.entities, rootWords, rootTexts);
    setCounts(builder.lemma.entities, lemmaWords, lemmaTexts);
    setCounts(builder.stem.entities, stemWords, stemTexts);
    return builder;
}

} // namespace tarvilo::test
