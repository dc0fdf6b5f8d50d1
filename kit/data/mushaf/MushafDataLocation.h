#pragma once

#include "data/mushaf/MushafDataStatus.h"
#include "data/mushaf/MushafLayoutEdition.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace tarvilo {

class SQLiteMushafStore;
class SQLiteRecitationStore;

/// One edition inside one data root: every path of the root's folder layout, whether the edition is
/// installed there, and the stores it opens. A plain value: creating one touches nothing on disk, and every
/// check looks at the disk again.
///
/// Layout of a root: the default edition's "install.json", "mushaf.sqlite" and "Fonts" at the top, the
/// other editions in "editions/<raw value>/", and the content databases and "TajweedFonts" at the top,
/// shared by every edition of the root.
struct MushafDataLocation {
    /// The data root folder.
    QString root;
    /// True for the built-in root; stores are then opened read-only.
    bool isReadOnly = false;
    MushafLayoutEdition edition = MushafLayoutEdition::required;

    bool operator==(const MushafDataLocation&) const = default;

    /// The same root and flag, another edition.
    MushafDataLocation forEdition(MushafLayoutEdition other) const { return {root, isReadOnly, other}; }

    static QString editionsFolderName() { return QStringLiteral("editions"); }

    QString editionRoot() const;
    QString manifestURL() const;
    QString databaseURL() const;
    QString fontsDirectory() const;
    /// The font of a single-font edition inside `fontsDirectory`; none for per-page editions.
    std::optional<QString> singleFontURL() const;
    QString surahInfoURL() const;
    QString tafsirURL() const;
    QString recitationURL() const;
    QString tajweedURL() const;
    QString morphologyURL() const;
    QString tajweedFontsDirectory() const;
    QString tajweedFontURL() const;

    /// Installed when a readable manifest of a supported version names this edition and "mushaf.sqlite"
    /// exists beside it; every failure reads as not installed.
    MushafDataStatus status() const noexcept;

    /// Puts right what an install of this edition that died left behind: a commit cut short is finished or
    /// undone, so the edition reads as the old or the new one, and staging folders of installs no longer
    /// running are removed. Does nothing on a read-only location or while an install of the edition runs.
    /// Returns whether anything was found; never throws.
    bool recoverInterruptedInstall() const noexcept;

    /// The edition's mushaf store, read-only exactly when the location is. Throws
    /// MushafDataLocationError::notInstalled (without touching the database) when the status is not
    /// installed, MushafDataLocationError::emptyStore when the database has no pages, and the store's
    /// SQLiteStoreError when it cannot be opened or counted.
    std::shared_ptr<SQLiteMushafStore> openStore() const;

    /// The editions installed in this location's root, in edition order.
    std::vector<MushafLayoutEdition> installedEditions() const;

    /// The root's recitation store when "recitation.sqlite" exists and opens (read-only exactly when the
    /// location is); null otherwise. Never creates the file.
    std::shared_ptr<SQLiteRecitationStore> openRecitationStore() const noexcept;

    /// The writable location of the default edition: "Tarvilo/Data" in the user's data folder
    /// (QStandardPaths::GenericDataLocation, shared with the widget host). Throws FileSystemError when that
    /// folder cannot be located. Creates nothing.
    static MushafDataLocation standard();
    /// The same below a given data folder; an empty folder means it could not be located (throws).
    static MushafDataLocation standard(const QString& dataFolder);

    /// The folder holding the application's built-in data: "share/tarvilo" of an installed application,
    /// else the executable's own folder (a build tree). None without an application object.
    static std::optional<QString> applicationResourceFolder();
    /// The read-only location of the default edition in "MushafData" of `resourceFolder`, when it is
    /// installed there; none otherwise.
    static std::optional<MushafDataLocation> bundled(const std::optional<QString>& resourceFolder);
    /// `bundled` in the application's own resource folder.
    static std::optional<MushafDataLocation> bundled() { return bundled(applicationResourceFolder()); }
};

} // namespace tarvilo
