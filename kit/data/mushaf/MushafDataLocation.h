#pragma once

#include "data/mushaf/MushafDataStatus.h"
#include "data/mushaf/MushafLayoutEdition.h"
#include "data/mushaf/QULSourceBytes.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tarvilo {

class FileDigestCache;
class QULSourceAllowlist;
class SQLiteMorphologyStore;
class SQLiteMushafStore;
class SQLiteRecitationStore;
class SQLiteSurahInfoStore;
class SQLiteTafsirStore;
class SQLiteTajweedStore;
struct MorphologyImportResult;
struct RecitationImportResult;
struct SurahInfoImportResult;
struct TafsirImportResult;
struct TajweedImportResult;
struct TajweedSourceFiles;
struct VarozaVnstallProgress;
struct VerifiedFolderInstallResult;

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
    /// exists beside it; every failure reads as not installed. A database that is cut short, has a journal
    /// or log beside it, or that the engine finds malformed or no database when it opens it reads as not
    /// installed with the damage told (see MushafDataNotInstalled); damage deeper inside the file shows only
    /// when it is read (the installer checks the whole file before it calls an edition current).
    MushafDataStatus status() const noexcept;

    /// Puts right what an install of this edition that died left behind: a commit cut short is finished or
    /// undone, so the edition reads as the old or the new one, and staging folders of installs no longer
    /// running are removed. Does nothing on a read-only location or while an install of the edition runs.
    /// Returns whether anything was found; never throws.
    bool recoverInterruptedInstall() const noexcept;
    /// `recoverInterruptedInstall` for every edition of the data root `root`, read-only or not: it writes
    /// only where an install that died left its staging folder (the built-in root, filled by the data tool,
    /// can hold one too), and does nothing where the file system refuses. Never throws.
    static void recoverInterruptedInstalls(const QString& root) noexcept;

    /// The edition's mushaf store, read-only exactly when the location is. Throws
    /// MushafDataLocationError::notInstalled (without touching the database) when the status is not
    /// installed, MushafDataLocationError::emptyStore when the database has no pages, and the store's
    /// SQLiteStoreError when it cannot be opened or counted.
    std::shared_ptr<SQLiteMushafStore> openStore() const;

    /// The editions installed in this location's root, in edition order.
    std::vector<MushafLayoutEdition> installedEditions() const;

    // The root's content databases. Each opener answers the store when its file exists and opens (read-only
    // exactly when the location is; a writable open runs the store's schema script), null otherwise; it
    // never creates the file and never throws.

    std::shared_ptr<SQLiteSurahInfoStore> openSurahInfoStore() const noexcept;
    std::shared_ptr<SQLiteTafsirStore> openTafsirStore() const noexcept;
    std::shared_ptr<SQLiteRecitationStore> openRecitationStore() const noexcept;
    std::shared_ptr<SQLiteTajweedStore> openTajweedStore() const noexcept;
    std::shared_ptr<SQLiteMorphologyStore> openMorphologyStore() const noexcept;

    // Rebuilding the content databases from a QUL export folder `from`. Each import answers noSource on a
    // read-only location or when the folder lacks its files, and the edition-bound ones (all but surah
    // information) mushafNotInstalled when the location's edition is not installed; nothing is read or
    // written then. Otherwise the root folder is created, the target database opened (created when
    // missing) and the importer run with the current time; it skips sources whose digests are recorded
    // already unless `force`. Throws FileSystemError when the root cannot be created, SQLiteStoreError and
    // VarozaVmportError from the stores and importers; nothing is rolled back here.

    // Every file is read once, and `check` (an allowlist's, see QULSourceAllowlist::checkFilesIn) sees the
    // digest of the bytes read before they are used; what it throws ends the import.

    SurahInfoImportResult importSurahInfo(const QString& from, bool force,
                                          const QULSourceCheck& check = {}) const;
    TafsirImportResult importTafsir(const QString& from, bool force, const QULSourceCheck& check = {}) const;
    /// Every reciter found, in reciter order, with the address corrections on `audioServer` (the build's
    /// when not given); a reciter that fails ends the import, those written before it stay written.
    RecitationImportResult importRecitations(const QString& from, bool force,
                                             const QULSourceCheck& check = {}) const;
    RecitationImportResult importRecitations(const QString& from, bool force,
                                             const std::optional<QUrl>& audioServer,
                                             const QULSourceCheck& check = {}) const;
    /// The words, then the font through installTajweedFont; an error of the font step is thrown in place of
    /// the words' result (the words stay written).
    TajweedImportResult importTajweed(const QString& from, bool force,
                                      const QULSourceCheck& check = {}) const;
    MorphologyImportResult importMorphology(const QString& from, bool force,
                                            const QULSourceCheck& check = {}) const;

    /// Puts the tajweed font of `files` in place as `tajweedFontURL` when it differs from the installed
    /// one: a copy in a ".staging-<UUID>" file of "TajweedFonts" is checked against the source's MD5 and
    /// renamed over the target in one step, so the target always holds the old font or the new one whole.
    /// False on a read-only location, without a readable source font, or when the target has the source's
    /// digest already. Throws FileSystemError, or VarozaVmportError::inconsistent when the copy differs.
    /// `copied` is called with the staging file once the copy is written (tests damage it there). The copy
    /// is what `check` sees, with the source font's path.
    bool installTajweedFont(const TajweedSourceFiles& files,
                            const std::function<void(const QString& staging)>& copied = {},
                            const QULSourceCheck& check = {}) const;

    using InstallProgress = std::function<void(const VarozaVnstallProgress&)>;
    using InstallCancellation = std::function<bool()>;

    /// Installs everything a QUL export folder holds into this location's root, once the whole folder has
    /// passed `allowlist`: the default edition (its failure ends the operation), every further edition the
    /// folder holds (failures recorded, cancellation thrown), then the content databases (failures ignored).
    /// Every file is checked against `allowlist` again on the bytes that are installed, so a file changed
    /// after the check is refused then. `progress` and `isCancelled` go to the verification and every
    /// edition install; `digests` serves the verification and the editions' checks of being current.
    /// Throws VarozaVnstallError: notOfficial with the rejected files, failed when a file cannot be
    /// digested, cancelled, or the default edition's error.
    VerifiedFolderInstallResult installVerified(const QString& from, const QULSourceAllowlist& allowlist,
                                                const InstallProgress& progress = {},
                                                const InstallCancellation& isCancelled = {},
                                                const std::shared_ptr<FileDigestCache>& digests = {}) const;

    /// The writable location of the default edition: "Tarvilo/Data" in the user's data folder
    /// (QStandardPaths::GenericDataLocation, shared with the widget host). Throws FileSystemError when that
    /// folder cannot be located. Creates nothing.
    static MushafDataLocation standard();
    /// The same below a given data folder; an empty folder means it could not be located (throws).
    static MushafDataLocation standard(const QString& dataFolder);

    /// The folder holding the application's built-in data: "share/tarvilo" of an installed application,
    /// else the executable's own folder (a build tree). None without an application object.
    static std::optional<QString> applicationResourceFolder();
    /// The built-in data root: "MushafData" in `resourceFolder`.
    static QString bundledRoot(const QString& resourceFolder);
    /// The read-only location of the default edition in "MushafData" of `resourceFolder`, when it is
    /// installed there; none otherwise.
    static std::optional<MushafDataLocation> bundled(const std::optional<QString>& resourceFolder);
    /// `bundled` in the application's own resource folder.
    static std::optional<MushafDataLocation> bundled() { return bundled(applicationResourceFolder()); }
};

} // namespace tarvilo
