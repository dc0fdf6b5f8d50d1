#pragma once

#include "data/mushaf/MushafDataLocation.h"
#include "data/mushaf/VarozaVnstallManifest.h"

#include <QByteArray>
#include <QString>

namespace tarvilo::test {

/// Writes `bytes` to `path`, creating missing folders. Fails the current test when it cannot.
void writeTestFile(const QString& path, const QByteArray& bytes = QByteArrayLiteral("x"));

/// `size` bytes that look random and are the same every time: no header, magic or structure of any format.
QByteArray noiseBytes(qsizetype size);

/// A valid manifest of `edition` (version 2, a fixed whole-second time, one font).
VarozaVnstallManifest sampleManifest(MushafLayoutEdition edition);

/// Writes the manifest text `json` at the location's manifest path, and a "mushaf.sqlite" file beside it
/// when `withDatabase` (an empty file, which the engine reads as an empty database).
void writeEditionFolder(const MushafDataLocation& location, const QByteArray& json, bool withDatabase = true);

/// `writeEditionFolder` with `sampleManifest` of the location's edition: the edition reads as installed.
void markInstalled(const MushafDataLocation& location);

/// Writes a real mushaf database at `path`: the sample edition of the database builder (three pages), or
/// only its tables when `withPages` is false.
void writeMushafDatabase(const QString& path, bool withPages);

/// A sound manifest and a real database (see writeMushafDatabase) at the location.
void installEdition(const MushafDataLocation& location, bool withPages);

/// Overwrites page `page` (counted from 1) of the SQLite database file at `path` with noise, as a bad sector
/// or a stray write would: the file keeps its length and its 100-byte header.
void overwriteDatabasePage(const QString& path, qint64 page);

/// The first page of the b-tree of `table` in the database at `path`.
qint64 rootPageOf(const QString& path, const QString& table);

} // namespace tarvilo::test
