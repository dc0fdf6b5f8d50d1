#pragma once

#include "data/mushaf/MushafDataLocation.h"

#include <QString>
#include <QTemporaryDir>
#include <optional>

namespace tarvilo::test {

class FakeFontRegistrar;

/// A built-in (read-only) data root and a writable data root in a temporary folder, filled with editions
/// installed by the real installer from small QUL exports with sample fonts:
/// - built-in: `madinah1405` (two pages) at the top and `indopak15` (three pages, one font) in "editions";
/// - writable: `madinah1441` (three pages) in "editions".
/// The installed files are made once per process and copied into every new instance.
class MushafDataRoots {
public:
    enum class Root { builtIn, writable };

    /// Page counts of the sample editions.
    static constexpr qint64 madinah1405Pages = 2;
    static constexpr qint64 madinah1441Pages = 3;
    static constexpr qint64 indopak15Pages = 3;

    /// With `filled` false both roots exist but hold nothing.
    explicit MushafDataRoots(bool filled = true);

    QString root(Root which) const;
    /// The location of the default edition in the root; read-only for the built-in root.
    MushafDataLocation location(Root which) const;
    MushafDataLocation builtIn() const { return location(Root::builtIn); }
    MushafDataLocation writable() const { return location(Root::writable); }

    /// Installs `edition` into a root from its sample export (nothing happens when it is there already).
    void install(MushafLayoutEdition edition, Root which) const;
    /// Deletes the edition's manifest only: the edition reads as not installed, its files stay.
    void removeManifest(MushafLayoutEdition edition, Root which) const;
    /// Deletes the edition's folder (for the default edition: its manifest, database and fonts).
    void removeEdition(MushafLayoutEdition edition, Root which) const;
    /// Overwrites the edition's database with bytes that are no database; its manifest stays.
    void damageDatabase(MushafLayoutEdition edition, Root which) const;

    /// The optional content databases a data root may hold.
    enum class ContentStore { surahInfo, tafsir, recitation, morphology };
    /// Writes the database of `kind` at the root (for a recitation, one reciter without audio). Its one
    /// source record (its reciter) names the root: the record's file name (the reciter id) is "builtIn" or
    /// "writable".
    void writeContentStore(ContentStore kind, Root which) const;

    /// Makes `registrar` accept every sample page font, each under a family of its own
    /// ("Sample<edition>P<page>", IndoPak's single font "SampleIndoPak").
    static void acceptSampleFonts(FakeFontRegistrar& registrar);

private:
    QTemporaryDir folder_;
};

} // namespace tarvilo::test
