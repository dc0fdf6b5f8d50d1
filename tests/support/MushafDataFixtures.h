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

} // namespace tarvilo::test
