#pragma once

#include "data/mushaf/MushafDataLocation.h"
#include "data/mushaf/VarozaVnstallManifest.h"

#include <QByteArray>
#include <QString>

namespace tarvilo::test {

/// Writes `bytes` to `path`, creating missing folders. Fails the current test when it cannot.
void writeTestFile(const QString& path, const QByteArray& bytes = QByteArrayLiteral("x"));

/// A valid manifest of `edition` (version 2, a fixed whole-second time, one font).
VarozaVnstallManifest sampleManifest(MushafLayoutEdition edition);

/// Writes the manifest text `json` at the location's manifest path, and a "mushaf.sqlite" file beside it
/// when `withDatabase` (a placeholder file; status() looks only at its existence).
void writeEditionFolder(const MushafDataLocation& location, const QByteArray& json, bool withDatabase = true);

/// `writeEditionFolder` with `sampleManifest` of the location's edition: the edition reads as installed.
void markInstalled(const MushafDataLocation& location);

/// Writes a real mushaf database at `path` with `pages` pages (one surah-name line each, nothing else);
/// 0 pages gives a database with its tables and no pages.
void writeMushafDatabase(const QString& path, int pages);

/// A sound manifest and a real database of `pages` pages at the location.
void installEdition(const MushafDataLocation& location, int pages);

} // namespace tarvilo::test
