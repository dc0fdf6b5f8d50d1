#pragma once

#include "data/morphology/MorphologyModels.h"
#include "data/morphology/MorphologySourceFiles.h"
#include "data/mushaf/MushafModels.h"
#include "data/storage/SQLiteValue.h"

#include <QHash>
#include <QString>
#include <map>
#include <vector>

namespace tarvilo::test {

/// Writes the three databases of a QUL morphology export ("roots"/"root_words", "lemmas"/"lemma_words",
/// "stems"/"stem_words") from a description in code. Columns carry no declared types, so a description may
/// hold text, real or NULL ids and repeated rows exactly as a damaged export would.
class MorphologyExportBuilder {
public:
    /// One row of "roots" (text: arabic_trilateral, textClean: english_trilateral), "lemmas" or "stems".
    struct Entity {
        SQLiteValue id;
        QString text;
        QString textClean;
        SQLiteValue wordsCount;
        SQLiteValue uniqueWordsCount;
    };
    /// One row of a words table: the entity id and "word_location".
    struct Link {
        SQLiteValue id;
        QString location;
    };
    struct Source {
        std::vector<Entity> entities;
        std::vector<Link> links;
    };

    /// One way of damaging one file.
    enum class Damage {
        /// The first entity's id is a text that is no number.
        nonNumericId,
        nullId,
        realId,
        /// The first entity's id is an integer beyond 64 bits (the engine stores it as a real).
        hugeId,
        /// The last entity repeats the first one's id.
        duplicateId,
        /// The first link names an id no entity has.
        danglingLink,
        /// The first link's id is NULL.
        nullLink,
        /// The last link repeats the first link's location.
        locationTwice,
        /// The first link's location is "2:x:3".
        malformedLocation,
        /// The file lacks its entity table ("roots", "lemmas" or "stems").
        missingEntityTable,
        /// The file lacks its words table.
        missingLinkTable,
        /// The entity table lacks its "uniq_words_count" column.
        missingColumn,
        /// The file is not an SQLite database.
        notADatabase,
    };

    Source root;
    Source lemma;
    Source stem;

    Source& source(MorphologyKind kind);
    const Source& source(MorphologyKind kind) const;
    /// Applies `damage` to the file of `kind`.
    MorphologyExportBuilder& damage(MorphologyKind kind, Damage damage);

    /// Writes the three files (replacing existing ones), creating folders as needed. Fails the test when it
    /// cannot.
    void write(const MorphologySourceFiles& files) const;

    /// Three roots (one without words), four lemmas (one without root), two stems, linked to seven of the
    /// eight words of `sampleWordIds`; "1:2:3" has a root but no lemma and no stem.
    static MorphologyExportBuilder sample();
    /// "1:1:1" ... "1:1:4" and "1:2:1" ... "1:2:4" as word ids 1 ... 8.
    static QHash<QString, qint64> sampleWordIds();

    /// A full-size export over `words` (for example the shared text of a real edition): 1,700 roots with
    /// three- or four-letter keys, 4,800 lemmas (the last 400 without root) and 6,000 stems, every word
    /// whose text holds an Arabic letter linked to a lemma and a stem, and to the lemma's root when it has
    /// one. Deterministic; frequencies are skewed so that lemma ranks differ.
    static MorphologyExportBuilder generated(const std::vector<MushafSharedText::Word>& words);

private:
    std::map<MorphologyKind, Damage> schemaDamage_;
};

} // namespace tarvilo::test
