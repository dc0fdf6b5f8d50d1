#pragma once

#include "data/mushaf/MushafModels.h"
#include "data/mushaf/QULParsed.h"
#include "data/mushaf/QULSourceFiles.h"

#include <QString>
#include <utility>
#include <vector>

namespace tarvilo {

/// Stateless reads of QUL export files into the dataset an import writes. Every failure is thrown at once
/// and nothing of the read is returned: `VarozaVmportError` for files that cannot be read, do not have the
/// expected form or disagree with each other, `SQLiteStoreError` when the layout database fails.
class QULSourceReader {
public:
    QULSourceReader() = delete;

    /// The whole export: words joined from the glyph-code and Uthmani files (by id), ayahs and surahs (by
    /// id), the layout's lines (by page and line), juz and hizb sections (by number).
    static QULParsed read(const QULSourceFiles& files);

    /// An edition's own layout database and glyph codes combined with the shared text of an installed
    /// edition: surahs, ayahs, juz and hizb come from `shared`, each word's Uthmani text from the shared word
    /// of the same location. `shared.sources` is not looked at.
    static QULParsed read(const QString& layoutDatabase, const QString& glyphCodes,
                          const MushafSharedText& shared);

private:
    struct Layout {
        std::vector<MushafLine> lines;
        QString name;
    };

    static Layout readLayout(const QString& path);
    static std::vector<MushafSection> sections(const QString& path);
};

} // namespace tarvilo
