#pragma once

#include "data/storage/SQLiteConnection.h"

namespace tarvilo::fuzz {

/// True when the database that `open` opens (accepting any schema) holds a view, a trigger or a virtual table,
/// which every reader must refuse; false also when it does not open at all.
template <class Open> bool holdsRunnableSchema(Open&& open) {
    try {
        SQLiteConnection connection = open();
        return !connection
                    .query(QStringLiteral("SELECT 1 FROM pragma_table_list WHERE schema = 'main' AND type IN "
                                          "('view', 'virtual') UNION ALL SELECT 1 FROM sqlite_schema WHERE "
                                          "type = 'trigger'"),
                           {}, [](const SQLiteRow&) { return true; })
                    .empty();
    } catch (const SQLiteStoreError&) {
        return false;
    }
}

} // namespace tarvilo::fuzz
