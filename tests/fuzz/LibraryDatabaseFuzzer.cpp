// Opens arbitrary bytes as the user's library ("library.sqlite") and reads everything the application reads
// at start and while it runs. The store either refuses the file with its error or serves it; nothing else
// escapes, nothing crashes, and the work is bounded (run with -timeout): a view named like a table or a
// trigger makes the open fail, before anything reads or writes.

#include "FuzzRequire.h"
#include "RunnableSchema.h"
#include "data/library/SQLiteLibraryStore.h"
#include "data/storage/SQLiteConnection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

using namespace tarvilo;
using tarvilo::fuzz::holdsRunnableSchema;
using tarvilo::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("library.sqlite"));
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
    {
        QFile file(path);
        require(file.open(QIODevice::WriteOnly), "the fuzz file can be written");
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const bool runnable =
        holdsRunnableSchema([&] { return SQLiteConnection(path, true, SQLiteConnection::SchemaObjects::any); });
    try {
        SQLiteLibraryStore store(path);
        require(!runnable, "a schema that could run something is refused");
        try {
            store.folders();
            store.bookmarks();
            store.notes();
            store.readAyahs();
            store.khatamCount();
        } catch (const SQLiteStoreError&) {
            // A damaged table fails its read with the store's error.
        }
    } catch (const SQLiteStoreError& error) {
        require(error.kind == SQLiteStoreError::Kind::open || !runnable, "refused at the open");
    }
    return 0;
}
