#include "data/mushaf/MushafDataInstaller.h"

#include "data/mushaf/InstallCommitJournal.h"
#include "data/mushaf/QULSourceBytes.h"
#include "data/mushaf/QULSourceFiles.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "data/mushaf/VarozaVmporter.h"
#include "data/mushaf/VarozaVnstallError.h"
#include "data/storage/FileDigest.h"
#include "data/storage/FileDigestCache.h"
#include "data/storage/FileLock.h"
#include "data/storage/FileSystemError.h"
#include "data/storage/ReadableFile.h"
#include "data/storage/RegularFile.h"
#include "data/storage/SQLiteConnection.h"
#include "data/storage/SafeRemoval.h"
#include "data/storage/WorkerPool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace tarvilo {

namespace {

using Font = VarozaVnstallManifest::Font;

const QString kFontsFolderName = QStringLiteral("Fonts");
/// Inside the staging folder: what the commit moved out of the edition folder, kept until the commit is
/// complete so that a failed commit can put it back.
const QString kPreviousFolderName = QStringLiteral(".previous");
/// The files SQLite may keep beside a database; they belong to the database they lie beside.
const QString kDatabaseCompanionSuffixes[] = {QStringLiteral("-journal"), QStringLiteral("-wal"),
                                              QStringLiteral("-shm")};

/// The staging folder of one install: removed with everything in it when the install ends, whichever way,
/// unless it must be kept because it holds the only copy of files a failed commit could not put back.
class StagingFolder {
public:
    explicit StagingFolder(QString path) : path_(std::move(path)) {}
    ~StagingFolder() {
        if (!kept_) {
            // A link put in its place goes as a link, without anything it names.
            SafeRemoval::remove(path_);
        }
    }
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    const QString& path() const { return path_; }
    QString filePath(const QString& name) const { return joinPath(path_, name); }
    void keep() { kept_ = true; }

private:
    QString path_;
    bool kept_ = false;
};

/// The renames of a commit, planned in full before the first one is made so that the plan can be recorded;
/// `undo` renames everything made back, newest first.
class CommitMoves {
public:
    explicit CommitMoves(QString editionRoot) : edition_(std::move(editionRoot)) {}

    /// Plans moving `from` to `to` (both relative to the edition folder).
    void plan(const QString& from, const QString& to) { planned_.push_back({from, to}); }
    void planIfPresent(const QString& from, const QString& to) {
        if (itemExists(edition_.filePath(from))) {
            plan(from, to);
        }
    }
    const std::vector<InstallCommitJournal::Move>& planned() const { return planned_; }

    /// Makes every planned move, calling `beforeEach` with the move's index first.
    void run(const std::function<void(int)>& beforeEach) {
        for (const InstallCommitJournal::Move& move : planned_) {
            if (beforeEach) {
                beforeEach(static_cast<int>(made_));
            }
            const QString from = edition_.filePath(move.from);
            const QString to = edition_.filePath(move.to);
            if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
                throw FileSystemError(from, QStringLiteral("tidak dapat dipindahkan ke ") + to +
                                                QStringLiteral(": ") + RegularFile::reason(errno));
            }
            ++made_;
        }
    }
    /// False when something could not be put back.
    bool undo() noexcept {
        bool complete = true;
        while (made_ > 0) {
            const InstallCommitJournal::Move& move = planned_[--made_];
            complete = QDir().rename(edition_.filePath(move.to), edition_.filePath(move.from)) && complete;
        }
        return complete;
    }

private:
    QDir edition_;
    std::vector<InstallCommitJournal::Move> planned_;
    size_t made_ = 0;
};

/// The pages whose fonts the export's per-page font folder of `edition` holds, from 1 up to the first one
/// missing; none when page 1 has none. The empty list for an edition with a single font, which is the same
/// for every page.
std::optional<std::vector<qint64>> fontPagesIn(const QString& folder, const MushafLayoutEdition& edition) {
    const MushafLayoutEdition::FontSource fontSource = edition.fontSource();
    const auto* perPage = std::get_if<MushafLayoutEdition::PerPageFont>(&fontSource);
    if (!perPage) {
        return std::vector<qint64>();
    }
    const QString fontFolder = joinPath(folder, perPage->folder);
    std::vector<qint64> pages;
    for (qint64 page = 1;
         isReadableFile(joinPath(fontFolder, Font{page, 0, {}, std::nullopt}.resolvedFileName())); ++page) {
        pages.push_back(page);
    }
    if (pages.empty()) {
        return std::nullopt;
    }
    return pages;
}

/// Puts the staged files in place and writes the manifest last. The plan is recorded in the staging folder
/// before the first move, so a process killed at any point leaves what `InstallCommitJournal::recover`
/// needs to put the old edition back; when a step fails here, everything moved so far goes back at once.
void commit(const MushafDataLocation& location, StagingFolder& staging, const VarozaVnstallManifest& manifest,
            bool keepFonts, const std::function<void(int)>& beforeStep) {
    const QString previous = staging.filePath(kPreviousFolderName);
    RegularFile::makeFolder(previous);
    const QString stagingName = QFileInfo(staging.path()).fileName();
    const QString previousName = stagingName + QLatin1Char('/') + kPreviousFolderName + QLatin1Char('/');
    const QString databaseName = SQLiteMushafStore::fileName();
    const QString manifestName = VarozaVnstallManifest::manifestFileName();

    CommitMoves moves(location.editionRoot());
    moves.planIfPresent(manifestName, previousName + manifestName);
    if (!keepFonts) {
        moves.planIfPresent(kFontsFolderName, previousName + kFontsFolderName);
        moves.plan(stagingName + QLatin1Char('/') + kFontsFolderName, kFontsFolderName);
    }
    moves.planIfPresent(databaseName, previousName + databaseName);
    // A journal or WAL left beside the old database would be applied to the new one.
    for (const QString& suffix : kDatabaseCompanionSuffixes) {
        moves.planIfPresent(databaseName + suffix, previousName + databaseName + suffix);
    }
    moves.plan(stagingName + QLatin1Char('/') + databaseName, databaseName);

    const QByteArray manifestBytes = manifest.encoded();
    InstallCommitJournal::write(staging.path(), moves.planned(), manifestBytes);
    try {
        moves.run(beforeStep);
        // The renames are on the disk before the manifest that makes them count.
        RegularFile::sync(location.editionRoot());
        if (beforeStep) {
            beforeStep(static_cast<int>(moves.planned().size()));
        }
        RegularFile::writeAtomically(location.manifestURL(), manifestBytes);
        if (beforeStep) {
            beforeStep(static_cast<int>(moves.planned().size()) + 1);
        }
    } catch (...) {
        if (!moves.undo()) {
            staging.keep();
        }
        throw;
    }
    // The manifest's write synced the edition folder: the commit is durable before the staging folder, and
    // with it the record, goes.
}

} // namespace

MushafDataInstaller::MushafDataInstaller(MushafDataLocation location, Clock clock)
    : location_(std::move(location)), clock_(std::move(clock)) {}

qint64 MushafDataInstaller::fileSize(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        throw FileSystemError(path, QStringLiteral("berkas tidak ditemukan"));
    }
    return info.size();
}

QString MushafDataInstaller::sha256(const QString& path) {
    return FileDigest::sha256(path);
}

std::optional<QString> MushafDataInstaller::databaseDamage(const QString& path) noexcept {
    try {
        SQLiteConnection connection(path, true);
        const std::vector<QString> problems = connection.query(
            QStringLiteral("PRAGMA quick_check(1)"), {}, [](const SQLiteRow& row) { return row.string(0); });
        if (problems.size() == 1 && problems.front() == QLatin1String("ok")) {
            return std::nullopt;
        }
        return problems.empty() ? QStringLiteral("pemeriksaan database tidak memberi hasil")
                                : problems.front();
    } catch (const SQLiteStoreError& error) {
        return error.message;
    } catch (...) {
        return QStringLiteral("database tidak dapat diperiksa");
    }
}

QDateTime MushafDataInstaller::now() const {
    const QDateTime time = clock_ ? clock_() : QDateTime::currentDateTimeUtc();
    // The manifest keeps whole seconds.
    return QDateTime::fromSecsSinceEpoch(time.toSecsSinceEpoch(), QTimeZone::utc());
}

VarozaVnstallResult MushafDataInstaller::install(const QString& folder,
                                                 const std::optional<MushafSharedText>& sharedFrom,
                                                 const Progress& progress,
                                                 const Cancellation& isCancelled) const {
    const QULSourceFiles files(folder, location_.edition);
    std::vector<QString> missing;
    const auto require = [&missing](const QString& path) {
        if (!isReadableFile(path)) {
            missing.push_back(QFileInfo(path).fileName());
        }
    };
    if (sharedFrom) {
        require(files.layoutDatabase());
        require(files.glyphCodes());
    } else {
        for (const auto& [key, path] : files.roles()) {
            require(path);
        }
    }
    const MushafLayoutEdition::FontSource fontSource = location_.edition.fontSource();
    if (const auto* single = std::get_if<MushafLayoutEdition::SingleFont>(&fontSource)) {
        require(joinPath(folder, single->path));
    }
    if (!missing.empty()) {
        throw VarozaVnstallError::sourceIncomplete(std::move(missing));
    }
    if (progress) {
        progress(VarozaVnstallProgress::checking());
    }

    try {
        return installChecked(folder, sharedFrom, progress, isCancelled);
    } catch (const VarozaVnstallError&) {
        throw;
    } catch (const QULSourceAllowlist::Rejection& rejection) {
        throw VarozaVnstallError::notOfficial(rejection.files());
    } catch (const std::exception& error) {
        throw VarozaVnstallError::failed(QString::fromUtf8(error.what()));
    } catch (...) {
        throw VarozaVnstallError::failed(QStringLiteral("kesalahan tak dikenal"));
    }
}

VarozaVnstallResult MushafDataInstaller::installChecked(const QString& folder,
                                                        const std::optional<MushafSharedText>& sharedFrom,
                                                        const Progress& progress,
                                                        const Cancellation& isCancelled) const {
    const auto report = [&progress](const VarozaVnstallProgress& phase) {
        if (progress) {
            progress(phase);
        }
    };
    const auto checkpoint = [&isCancelled] {
        if (isCancelled && isCancelled()) {
            throw VarozaVnstallError::cancelled();
        }
    };
    const QULSourceFiles files(folder, location_.edition);
    const QULSourceAllowlist::SourceCheck sourceCheck =
        allowlist_ ? allowlist_->checkFilesIn(folder) : QULSourceAllowlist::SourceCheck();
    WorkerPool workers;

    // The font list, with sizes and digests of the sources; computed once. With an allowlist, each font's
    // MD5 is taken from the same read as its SHA-256: a copy with that SHA-256 holds the bytes of that MD5.
    std::vector<Font> fonts;
    std::vector<QString> fontSources;
    std::vector<QString> fontMd5s;
    bool fontsListed = false;
    // `withMd5` when the fonts are to be copied (an MD5 not taken here is taken of the copy); `before` runs
    // before each font's digests are taken.
    const auto listFonts = [&](const std::vector<qint64>& pageNumbers, bool withMd5,
                               const std::function<void(size_t)>& before) {
        if (fontsListed) {
            return;
        }
        const MushafLayoutEdition::FontSource fontSource = location_.edition.fontSource();
        if (const auto* perPage = std::get_if<MushafLayoutEdition::PerPageFont>(&fontSource)) {
            const QString fontFolder = joinPath(folder, perPage->folder);
            std::vector<qint64> missingPages;
            for (const qint64 page : pageNumbers) {
                const QString path = joinPath(fontFolder, Font{page, 0, {}, std::nullopt}.resolvedFileName());
                if (!isReadableFile(path)) {
                    missingPages.push_back(page);
                }
                fontSources.push_back(path);
            }
            if (!missingPages.empty()) {
                throw VarozaVnstallError::missingFonts(std::move(missingPages));
            }
            fonts.resize(pageNumbers.size());
            fontMd5s.resize(pageNumbers.size());
            workers.run(fonts.size(), before, [&](size_t index) {
                const QString& path = fontSources[index];
                FileDigest::Both digests = sourceFontDigests(path, withMd5);
                fonts[index] = {pageNumbers[index], fileSize(path), std::move(digests.sha256), std::nullopt};
                fontMd5s[index] = std::move(digests.md5);
            });
        } else {
            const QString path = joinPath(folder, std::get<MushafLayoutEdition::SingleFont>(fontSource).path);
            fontSources.push_back(path);
            FileDigest::Both digests = sourceFontDigests(path, withMd5);
            fonts.push_back({Font::singleFontPage, fileSize(path), std::move(digests.sha256),
                             QFileInfo(path).fileName()});
            fontMd5s.push_back(std::move(digests.md5));
        }
        fontsListed = true;
    };
    // Installed fonts are reused when the manifest lists exactly these fonts and every file still has its
    // recorded size (they are not hashed again).
    const auto fontsIntact = [&](const std::optional<VarozaVnstallManifest>& current) {
        const QString installedFonts = location_.fontsDirectory();
        return current && current->fonts == fonts &&
               std::all_of(fonts.begin(), fonts.end(), [&](const Font& font) {
                   const QFileInfo info(joinPath(installedFonts, font.resolvedFileName()));
                   return info.isFile() && !info.isSymLink() && info.size() == font.size;
               });
    };
    const auto currentManifest = [this]() -> std::optional<VarozaVnstallManifest> {
        const MushafDataStatus status = location_.status();
        const VarozaVnstallManifest* installed = installedManifest(status);
        return installed ? std::optional(*installed) : std::nullopt;
    };
    // A journal or log beside the installed database belongs to no write of ours: the database is
    // replaced, and the commit moves them away with it.
    const auto hasCompanions = [this] {
        return std::any_of(
            std::begin(kDatabaseCompanionSuffixes), std::end(kDatabaseCompanionSuffixes),
            [this](const QString& suffix) { return itemExists(location_.databaseURL() + suffix); });
    };

    // What an install that died left behind is put right first, so that no run ends before it (an
    // edition found current included). A running install keeps its own staging folder.
    MushafDataLocation{location_.root, false, location_.edition}.recoverInterruptedInstall();

    // An edition that is already current is found so without writing anything, so that the check also
    // succeeds on a root that cannot be written.
    std::optional<VarozaVnstallManifest> current = currentManifest();
    report(VarozaVnstallProgress::importingText());
    if (current && !hasCompanions()) {
        std::vector<qint64> installedPages;
        bool textCurrent = false;
        try {
            auto installedStore = std::make_shared<SQLiteMushafStore>(location_.databaseURL(), true);
            const VarozaVmporter probe(installedStore);
            VarozaVmporter::Digest digest;
            if (digests_) {
                digest = [this](const QString& path, qint64 limit) {
                    return digests_->digest(path, FileDigest::Algorithm::md5, limit);
                };
            }
            textCurrent =
                sharedFrom ? probe.isCurrent(files.layoutDatabase(), files.glyphCodes(), *sharedFrom, digest)
                           : probe.isCurrent(files, digest);
            if (textCurrent) {
                installedPages = installedStore->pageNumbers();
            }
        } catch (const SQLiteStoreError&) {
            // An installed database that cannot be read is replaced by the full install below.
            textCurrent = false;
        }
        if (textCurrent && !installedPages.empty()) {
            checkpoint();
            listFonts(installedPages, false, [&](size_t) { checkpoint(); });
            // The source digests and the pages read fine, but a page elsewhere in the file may be damaged
            // (it would fail only when the reader turns to it): the whole file is checked before the
            // edition is called current. A damaged one is installed again below, from the export alone.
            if (fontsIntact(current) && !databaseDamage(location_.databaseURL())) {
                return VarozaVnstallResult::alreadyCurrent(static_cast<qint64>(current->fonts.size()),
                                                           current->fontBytes());
            }
        }
    }

    // From here on the edition folder is written: one install at a time, after what an install that died
    // left behind has been put right.
    const QString editionRoot = location_.editionRoot();
    RegularFile::makeFolder(editionRoot);
    const std::unique_ptr<FileLock> lock =
        FileLock::acquire(joinPath(editionRoot, lockFileName), isCancelled);
    if (!lock) {
        throw VarozaVnstallError::cancelled();
    }
    if (InstallCommitJournal::recover(editionRoot)) {
        current = currentManifest();
    }

    StagingFolder staging(
        joinPath(editionRoot, stagingPrefix + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()));
    RegularFile::makeFolder(staging.path());
    const QString stagedFonts = staging.filePath(kFontsFolderName);

    // Copies the listed fonts into the staging folder on the pool, calling `before` first for each.
    const auto copyFonts = [&](const std::function<void(size_t)>& before) {
        workers.run(fonts.size(), before, [&](size_t index) {
            const Font& font = fonts[index];
            const QString copy = joinPath(stagedFonts, font.resolvedFileName());
            RegularFile::copy(fontSources[index], copy, QULSourceBytes::maxFontBytes);
            // The copy is what is installed: it is the file checked, by its size and SHA-256 against
            // its source's, and so, with an allowlist, against the list by the MD5 taken from the same
            // bytes as that SHA-256.
            if (fileSize(copy) != font.size) {
                throw VarozaVnstallError::fontCopyMismatch(font.page);
            }
            if (!sourceCheck || !fontMd5s[index].isEmpty()) {
                if (FileDigest::sha256(copy, QULSourceBytes::maxFontBytes) != font.sha256) {
                    throw VarozaVnstallError::fontCopyMismatch(font.page);
                }
                if (sourceCheck) {
                    sourceCheck(fontSources[index], fontMd5s[index]);
                }
                return;
            }
            const FileDigest::Both digests = FileDigest::both(copy, QULSourceBytes::maxFontBytes);
            if (digests.sha256 != font.sha256) {
                throw VarozaVnstallError::fontCopyMismatch(font.page);
            }
            sourceCheck(fontSources[index], digests.md5);
        });
    };

    // Syncs the copied fonts and their folder on the pool, calling `before` first for each.
    const auto syncFonts = [&](const std::function<void(size_t)>& before) {
        workers.run(fonts.size(), before, [&](size_t index) {
            RegularFile::sync(joinPath(stagedFonts, fonts[index].resolvedFileName()));
        });
        RegularFile::sync(stagedFonts);
    };

    // A fresh install copies every font: while the text is imported here, another thread lists, copies,
    // checks and syncs on the pool the fonts of the pages the export has fonts for (from 1 up to the first
    // one missing), so that only the database is left to reach the disk once the import is done. The pages
    // of the imported layout decide: when they are others, those copies are dropped and the fonts of the
    // layout's pages are copied once the import is done.
    struct FontsBeside {
        std::mutex lock;
        std::condition_variable moved;
        /// Whether a copy started, and the index of the one that started last.
        bool started = false;
        size_t reached = 0;
        bool ended = false;
        std::exception_ptr failure;
    } beside;
    const std::optional<std::vector<qint64>> guessedPages =
        current ? std::nullopt : fontPagesIn(folder, location_.edition);
    // Declared after everything it uses, so that it is stopped and joined before any of it goes.
    std::jthread fontsThread;
    if (guessedPages) {
        RegularFile::makeFolder(stagedFonts);
        fontsThread = std::jthread([&](const std::stop_token& stop) {
            const auto stopIfAsked = [&stop] {
                if (stop.stop_requested()) {
                    throw VarozaVnstallError::cancelled();
                }
            };
            try {
                listFonts(*guessedPages, static_cast<bool>(sourceCheck), [&](size_t) { stopIfAsked(); });
                copyFonts([&](size_t index) {
                    {
                        const std::lock_guard guard(beside.lock);
                        beside.started = true;
                        beside.reached = index;
                    }
                    beside.moved.notify_all();
                    stopIfAsked();
                });
                syncFonts([&](size_t) { stopIfAsked(); });
            } catch (...) {
                beside.failure = std::current_exception();
            }
            {
                const std::lock_guard guard(beside.lock);
                beside.ended = true;
            }
            beside.moved.notify_all();
        });
    }

    // Text: the installed database is the starting point, so an unchanged export imports nothing; a copy that
    // does not read as a whole database is no starting point, and the text is imported from the export alone.
    const QString stagedDatabase = staging.filePath(SQLiteMushafStore::fileName());
    bool textCurrent = false;
    std::vector<qint64> pageNumbers;
    // The counts of the staged database, which the commit moves into place as it stands.
    VarozaVmportSummary stagedSummary;
    {
        if (current && !hasCompanions()) {
            // A failed copy only means that the import starts from an empty database.
            try {
                RegularFile::copy(location_.databaseURL(), stagedDatabase);
            } catch (const FileSystemError&) {
                QFile::remove(stagedDatabase);
            }
            if (QFileInfo::exists(stagedDatabase) && databaseDamage(stagedDatabase)) {
                QFile::remove(stagedDatabase);
            }
        }
        // The staged database is synced with the other staged files before the commit.
        auto store = std::make_shared<SQLiteMushafStore>(stagedDatabase, false,
                                                         SQLiteMushafStore::Commits::syncedByOwner);
        VarozaVmporter importer(store, sourceCheck);
        const VarozaVmportResult result = sharedFrom
                                              ? importer.importQUL(files.layoutDatabase(), files.glyphCodes(),
                                                                   *sharedFrom, false, now(), isCancelled)
                                              : importer.importQUL(files, false, now(), isCancelled);
        textCurrent = result.isAlreadyCurrent();
        pageNumbers = store->pageNumbers();
        // An import's counts are those of the rows it wrote, in the one transaction that made the staged
        // database what it is; a database found current is counted.
        const std::optional<VarozaVmportSummary> imported = result.summary();
        stagedSummary = imported ? *imported : store->summary();
    }
    // An edition whose pages are not 1 to their count would be committed and then fail to open or to turn
    // to its pages: refuse it while the installed edition is still untouched.
    if (pageNumbers.empty()) {
        throw VarozaVnstallError::failed(QStringLiteral("mushaf.sqlite: tata letak tidak memuat baris"));
    }
    for (std::size_t index = 0; index < pageNumbers.size(); ++index) {
        if (pageNumbers[index] != static_cast<qint64>(index) + 1) {
            throw VarozaVnstallError::failed(
                QStringLiteral("mushaf.sqlite: halaman tata letak tidak bersambung dari 1: halaman %1")
                    .arg(pageNumbers[index]));
        }
    }
    checkpoint();
    bool fontsCopied = false;
    if (fontsThread.joinable()) {
        // An edition with a single font copies the same font whatever its pages.
        const bool singleFont = guessedPages->empty();
        if (singleFont || *guessedPages == pageNumbers) {
            // The copies are reported here, on the installing thread, each as the copies that started
            // reach it: the same reports, in the same order, as copies made after the import.
            const qint64 guessedCount = singleFont ? 1 : static_cast<qint64>(guessedPages->size());
            std::unique_lock guard(beside.lock);
            size_t reported = 0;
            const auto reportUpTo = [&](size_t reached) {
                guard.unlock();
                for (; reported <= reached; ++reported) {
                    checkpoint();
                    report(VarozaVnstallProgress::copyingFonts(static_cast<qint64>(reported), guessedCount));
                }
                guard.lock();
            };
            while (!beside.ended) {
                if (beside.started && reported <= beside.reached) {
                    reportUpTo(beside.reached);
                    continue;
                }
                beside.moved.wait(guard);
            }
            if (beside.started) {
                reportUpTo(beside.reached);
            }
            guard.unlock();
            fontsThread.join();
            if (beside.failure) {
                std::rethrow_exception(beside.failure);
            }
            fontsCopied = true;
        } else {
            fontsThread.request_stop();
            fontsThread.join();
            fontsListed = false;
            fonts.clear();
            fontSources.clear();
            fontMd5s.clear();
            if (!SafeRemoval::remove(stagedFonts)) {
                throw FileSystemError(stagedFonts, QStringLiteral("tidak dapat dihapus"));
            }
        }
    }
    if (fontsListed && fonts.size() != pageNumbers.size()) {
        fontsListed = false;
        fonts.clear();
        fontSources.clear();
        fontMd5s.clear();
    }
    // Without an installed edition every font is copied: its MD5 comes from the read that takes its SHA-256.
    listFonts(pageNumbers, sourceCheck && !current, [&](size_t) { checkpoint(); });

    const bool keepFonts = fontsIntact(current);
    if (keepFonts && textCurrent) {
        return VarozaVnstallResult::alreadyCurrent(static_cast<qint64>(current->fonts.size()),
                                                   current->fontBytes());
    }
    const qint64 fontCount = static_cast<qint64>(fonts.size());
    if (!keepFonts) {
        if (!fontsCopied) {
            RegularFile::makeFolder(stagedFonts);
            copyFonts([&](size_t index) {
                checkpoint();
                report(VarozaVnstallProgress::copyingFonts(static_cast<qint64>(index), fontCount));
            });
        }
        report(VarozaVnstallProgress::copyingFonts(fontCount, fontCount));
    }
    checkpoint();
    report(VarozaVnstallProgress::finishing());

    // The staged files were written without syncing each one as it was made; those not synced yet (the
    // fonts copied beside the import were) all reach the disk here, together, before the commit makes the
    // edition point at them.
    std::vector<QString> staged{stagedDatabase};
    const bool syncCopiedFonts = !keepFonts && !fontsCopied;
    if (syncCopiedFonts) {
        for (const Font& font : fonts) {
            staged.push_back(joinPath(stagedFonts, font.resolvedFileName()));
        }
    }
    workers.run(
        staged.size(), [](size_t) {}, [&](size_t index) { RegularFile::sync(staged[index]); });
    if (syncCopiedFonts) {
        RegularFile::sync(stagedFonts);
    }
    // The staging folder's own entries are synced with the commit record written into it.

    VarozaVnstallManifest manifest;
    manifest.version = VarozaVnstallManifest::currentVersion;
    manifest.installedAt = now();
    manifest.fonts = std::move(fonts);
    manifest.edition = location_.edition;
    // The manifest must read back as written: one the location refuses would leave the edition not
    // installed once the old one is gone.
    if (VarozaVnstallManifest::decode(manifest.encoded()) != manifest) {
        throw VarozaVnstallError::failed(VarozaVnstallManifest::manifestFileName() +
                                         QStringLiteral(": manifes baru tidak terbaca kembali"));
    }
    commit(location_, staging, manifest, keepFonts, commitStep_);

    return VarozaVnstallResult::installed({stagedSummary, fontCount, manifest.fontBytes()});
}

FileDigest::Both MushafDataInstaller::sourceFontDigests(const QString& path, bool withMd5) const {
    if (withMd5) {
        return digests_ ? digests_->both(path, QULSourceBytes::maxFontBytes)
                        : FileDigest::both(path, QULSourceBytes::maxFontBytes);
    }
    return {{},
            digests_ ? digests_->digest(path, FileDigest::Algorithm::sha256, QULSourceBytes::maxFontBytes)
                     : FileDigest::sha256(path, QULSourceBytes::maxFontBytes)};
}

void MushafDataInstaller::setCommitStepObserver(std::function<void(int)> observer) {
    commitStep_ = std::move(observer);
}

void MushafDataInstaller::setAllowlist(QULSourceAllowlist allowlist) {
    allowlist_ = std::make_shared<const QULSourceAllowlist>(std::move(allowlist));
}

void MushafDataInstaller::setDigestCache(std::shared_ptr<FileDigestCache> digests) {
    digests_ = std::move(digests);
}

} // namespace tarvilo
