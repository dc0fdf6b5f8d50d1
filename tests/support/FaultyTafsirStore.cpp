/*
 * Counts an operation before it may throw, so a test can see that a failing read was attempted.
 */
#include "support/FaultyTafsirStore.h"

#include "data/storage/SQLiteStoreError.h"

namespace tarvilo::test {

void FaultyTafsirStore::check(Operation operation) {
    ++calls[operation];
    if (failing.contains(operation)) {
        throw SQLiteStoreError::statement(QStringLiteral("gagal untuk uji"));
    }
}

} // namespace tarvilo::test
