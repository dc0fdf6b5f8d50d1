#pragma once

#include "data/mushaf/MushafModels.h"
#include "data/mushaf/MushafWordFeed.h"
#include "data/mushaf/QULParsed.h"
#include "data/mushaf/QULParsedWords.h"
#include "data/mushaf/QULSourceBytes.h"
#include "data/mushaf/QULSourceFiles.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace tarvilo {

class SQLiteConnection;

/// Stateless reads of QUL export files into the dataset an import writes. Every failure is thrown at once
/// and nothing of the read is returned: `VarozaVmportError` for files that cannot be read, do not have the
/// expected form or disagree with each other, `SQLiteStoreError` when the layout database fails.
class QULSourceReader {
public:
    QULSourceReader() = delete;

    /// The whole export: words joined from the glyph-code and Uthmani files (by id), ayahs and surahs (by
    /// id), the layout's lines (by page and line), juz and hizb sections (by number).
    static QULParsed read(const QULSourceFiles& files);

    /// Gives the bytes of the file at a path; throws VarozaVmportError when it cannot. A read of a whole
    /// export calls it for the ayah, surah, juz and hizb files on a second thread while it calls it for the
    /// other files on the calling thread, each file once.
    using Loader = std::function<QULSourceBytes(const QString& path, qint64 maxBytes)>;
    using Cancellation = std::function<bool()>;

    /// As above, with the files' bytes from `load` (the importer hands over the bytes it hashed) and
    /// `isCancelled` asked while the layout database is queried (a cancelled read throws
    /// VarozaVnstallError::cancelled).
    static QULParsed read(const QULSourceFiles& files, const Loader& load, const Cancellation& isCancelled);

    /// An edition's own layout database and glyph codes combined with the shared text of an installed
    /// edition: surahs, ayahs, juz and hizb come from `shared`, each word's Uthmani text from the shared word
    /// of the same location. `shared.sources` is not looked at.
    static QULParsed read(const QString& layoutDatabase, const QString& glyphCodes,
                          const MushafSharedText& shared);
    static QULParsed read(const QString& layoutDatabase, const QString& glyphCodes,
                          const MushafSharedText& shared, const Loader& load,
                          const Cancellation& isCancelled);

    /// The same reads with the words kept in their compact table (`dataset.words` empty), as the importer
    /// writes them: a hundred thousand words are then not a hundred thousand times three strings.
    static QULParsedWords readWords(const QULSourceFiles& files, const Loader& load,
                                    const Cancellation& isCancelled);

    /// Told of the words at `from` up to `to` of `words` once both word files have given them their values,
    /// in the order of the glyph-code file, while the rest is still read; called on the calling thread.
    /// A read that fails after handing words over still fails as it would have.
    using WordsRead = std::function<void(const MushafWordTable& words, std::size_t from, std::size_t to)>;
    static QULParsedWords readWords(const QULSourceFiles& files, const Loader& load,
                                    const Cancellation& isCancelled, const WordsRead& wordsRead);
    /// Told of what is read besides the words as soon as it is read, each part once and with the values the
    /// read returns: the surahs, ayahs, juz and hizb on the second thread, once all four are read (while the
    /// word files are read); the layout's lines on the calling thread, once the word files are read. A read
    /// that fails after telling of a part still fails as it would have.
    using PartRead = std::function<void(MushafWordFeed::Part part)>;
    static QULParsedWords readWords(const QULSourceFiles& files, const Loader& load,
                                    const Cancellation& isCancelled, const WordsRead& wordsRead,
                                    const PartRead& partRead);
    static QULParsedWords readWords(const QString& layoutDatabase, const QString& glyphCodes,
                                    const MushafSharedText& shared, const Loader& load,
                                    const Cancellation& isCancelled);

    /// The layout database is untrusted: its values may be at most this long, and its queries may run at
    /// most about this many engine instructions (a real layout needs well under a hundredth of it).
    static constexpr qint64 maxLayoutValueBytes = 1024 * 1024;
    static constexpr qint64 maxLayoutQuerySteps = 50'000'000;

private:
    struct Layout {
        std::vector<MushafLine> lines;
        QString name;
    };

    static Layout readLayout(QULSourceBytes source, const Cancellation& isCancelled);
    static Layout readLayout(SQLiteConnection& connection, const QString& fileName);
    static std::vector<MushafSection> sections(QULSourceBytes source);
};

} // namespace tarvilo
