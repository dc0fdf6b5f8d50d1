// Feeds arbitrary bytes, as a database, to every reader of a database that comes with a QUL export: the
// layout reader (through the reader of an edition with shared text) and the tafsir, topic and theme readers.
// Each either refuses the bytes with an import, store or cancellation error or returns; nothing else escapes,
// nothing crashes, and the work is bounded (run with -timeout). Whatever a schema holds never runs: a
// database whose schema has a view, a trigger or a virtual table is refused by every reader.

#include "FuzzRequire.h"
#include "RunnableSchema.h"
#include "data/mushaf/QULSourceReader.h"
#include "data/mushaf/VarozaVmportError.h"
#include "data/mushaf/VarozaVnstallError.h"
#include "data/storage/SQLiteConnection.h"
#include "data/tafsir/TafsirImporter.h"

#include <cstdint>

using namespace tarvilo;
using tarvilo::fuzz::holdsRunnableSchema;
using tarvilo::fuzz::require;

namespace {

/// The text shared by an edition of one surah of two words, with its glyph-code file.
const MushafSharedText& sharedText() {
    static const MushafSharedText text = [] {
        MushafSharedText shared;
        shared.words = {{QStringLiteral("1:1:1"), 1, QStringLiteral("a")},
                        {QStringLiteral("1:1:2"), 2, QStringLiteral("b")}};
        return shared;
    }();
    return text;
}

const QByteArray kGlyphCodes =
    R"({"1:1:1": {"id": 1, "surah": "1", "ayah": "1", "word": "1", "location": "1:1:1",
 "text": "x"}, "1:1:2": {"id": 2, "surah": "1", "ayah": "1", "word": "2", "location": "1:1:2", "text": "y"}})";

/// Runs one reader; answers whether it refused the bytes.
template <class Read> bool refused(Read&& read) {
    try {
        read();
        return false;
    } catch (const VarozaVmportError&) {
    } catch (const SQLiteStoreError&) {
    } catch (const VarozaVnstallError&) {
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const bool runnable =
        holdsRunnableSchema([&] { return SQLiteConnection(bytes, SQLiteConnection::SchemaObjects::any); });
    const QString layout = QStringLiteral("layout.db");
    const QString glyphs = QStringLiteral("glyphs.json");
    const QULSourceReader::Loader load = [&](const QString& path, qint64) {
        return path == layout ? QULSourceBytes{layout, bytes} : QULSourceBytes{glyphs, kGlyphCodes};
    };
    const TafsirImporter::AyahSet ayahs{{1, 1}, {1, 2}};
    const QULSourceBytes source{QStringLiteral("fuzz.db"), bytes};
    const bool layoutRefused =
        refused([&] { QULSourceReader::read(layout, glyphs, sharedText(), load, {}); });
    const bool tafsirRefused =
        refused([&] { TafsirImporter::readTafsir(source, QStringLiteral("t"), ayahs); });
    const bool topicsRefused = refused([&] { TafsirImporter::readTopics(source, ayahs); });
    const bool themesRefused = refused([&] { TafsirImporter::readThemes(source, ayahs); });
    if (runnable) {
        require(layoutRefused && tafsirRefused && topicsRefused && themesRefused,
                "a schema that could run something is refused");
    }
    return 0;
}
