#include "data/mushaf/MushafDataInstaller.h"

#include "data/mushaf/QULSourceFiles.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "data/mushaf/VarozaVmporter.h"
#include "data/mushaf/VarozaVnstallError.h"
#include "data/storage/FileDigest.h"
#include "data/storage/FileSystemError.h"
#include "data/storage/ReadableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimeZone>
#include <QUuid>
#include <algorithm>
#include <exception>
#include <functional>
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

QString join(const QString& folder, const QString& name) {
    return QDir(folder).filePath(name);
}

bool itemExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

/// The staging folder of one install: removed with everything in it when the install ends, whichever way,
/// unless it must be kept because it holds the only copy of files a failed commit could not put back.
class StagingFolder {
public:
    explicit StagingFolder(QString path) : path_(std::move(path)) {}
    ~StagingFolder() {
        if (!kept_) {
            QDir(path_).removeRecursively();
        }
    }
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    const QString& path() const { return path_; }
    QString filePath(const QString& name) const { return join(path_, name); }
    void keep() { kept_ = true; }

private:
    QString path_;
    bool kept_ = false;
};

/// The renames of a commit. Every move is a rename onto a free name, so nothing is ever deleted before its
/// replacement is in place; `undo` renames everything back, newest first.
class CommitMoves {
public:
    void move(const QString& from, const QString& to) {
        if (!QDir().rename(from, to)) {
            throw FileSystemError(from, QStringLiteral("tidak dapat dipindahkan ke ") + to);
        }
        moves_.emplace_back(from, to);
    }
    void moveIfPresent(const QString& from, const QString& to) {
        if (itemExists(from)) {
            move(from, to);
        }
    }
    /// False when something could not be put back.
    bool undo() noexcept {
        bool complete = true;
        for (auto move = moves_.rbegin(); move != moves_.rend(); ++move) {
            complete = QDir().rename(move->second, move->first) && complete;
        }
        moves_.clear();
        return complete;
    }

private:
    std::vector<std::pair<QString, QString>> moves_;
};

/// Runs `work` for every index below `count`, a few at a time on short-lived worker threads: hashing and
/// copying hundreds of fonts is bound by the digest computation. Before a batch starts, `before` is called
/// on this thread for each of its indexes in order, so checkpoints and progress reports keep their order
/// and stay on the caller's thread. Once a batch has ended, its first failure in index order is rethrown.
void forEachConcurrently(size_t count, const std::function<void(size_t)>& before,
                         const std::function<void(size_t)>& work) {
    const size_t batch = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 16);
    for (size_t start = 0; start < count; start += batch) {
        const size_t end = std::min(count, start + batch);
        for (size_t index = start; index < end; ++index) {
            before(index);
        }
        std::vector<std::exception_ptr> failures(end - start);
        {
            std::vector<std::jthread> workers;
            workers.reserve(end - start);
            for (size_t index = start; index < end; ++index) {
                workers.emplace_back([&work, &failures, index, start] {
                    try {
                        work(index);
                    } catch (...) {
                        failures[index - start] = std::current_exception();
                    }
                });
            }
        }
        for (const std::exception_ptr& failure : failures) {
            if (failure) {
                std::rethrow_exception(failure);
            }
        }
    }
}

void writeAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw FileSystemError(path, QStringLiteral("berkas tidak dapat ditulis: ") + file.errorString());
    }
}

/// Puts the staged files in place and writes the manifest last. The manifest leaves first, so the edition
/// reads as not installed until the new one is written; when any step fails everything moved so far goes
/// back and the edition reads exactly as before.
void commit(const MushafDataLocation& location, StagingFolder& staging, const VarozaVnstallManifest& manifest,
            bool keepFonts) {
    const QString previous = staging.filePath(kPreviousFolderName);
    if (!QDir().mkpath(previous)) {
        throw FileSystemError(previous, QStringLiteral("folder tidak dapat dibuat"));
    }
    const QString databaseName = SQLiteMushafStore::fileName();
    const QString database = location.databaseURL();
    CommitMoves moves;
    try {
        moves.moveIfPresent(location.manifestURL(),
                            join(previous, VarozaVnstallManifest::manifestFileName()));
        if (!keepFonts) {
            moves.moveIfPresent(location.fontsDirectory(), join(previous, kFontsFolderName));
            moves.move(staging.filePath(kFontsFolderName), location.fontsDirectory());
        }
        moves.moveIfPresent(database, join(previous, databaseName));
        // A journal or WAL left beside the old database would be applied to the new one.
        for (const QString& suffix : kDatabaseCompanionSuffixes) {
            moves.moveIfPresent(database + suffix, join(previous, databaseName + suffix));
        }
        moves.move(staging.filePath(databaseName), database);
        writeAtomically(location.manifestURL(), manifest.encoded());
    } catch (...) {
        if (!moves.undo()) {
            staging.keep();
        }
        throw;
    }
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
        require(join(folder, single->path));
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

    const MushafDataStatus status = location_.status();
    const VarozaVnstallManifest* installed = installedManifest(status);
    const std::optional<VarozaVnstallManifest> current = installed ? std::optional(*installed) : std::nullopt;

    StagingFolder staging(join(location_.editionRoot(),
                               stagingPrefix + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()));
    if (!QDir().mkpath(staging.path())) {
        throw FileSystemError(staging.path(), QStringLiteral("folder staging tidak dapat dibuat"));
    }
    report(VarozaVnstallProgress::importingText());

    // Text: the installed database is the starting point, so an unchanged export imports nothing.
    const QString stagedDatabase = staging.filePath(SQLiteMushafStore::fileName());
    bool textCurrent = false;
    std::vector<qint64> pageNumbers;
    {
        if (current) {
            // A failed copy only means that the import starts from an empty database.
            QFile::copy(location_.databaseURL(), stagedDatabase);
        }
        auto store = std::make_shared<SQLiteMushafStore>(stagedDatabase, false);
        VarozaVmporter importer(store);
        const QULSourceFiles files(folder, location_.edition);
        const VarozaVmportResult result =
            sharedFrom
                ? importer.importQUL(files.layoutDatabase(), files.glyphCodes(), *sharedFrom, false, now())
                : importer.importQUL(files, false, now());
        textCurrent = result.isAlreadyCurrent();
        pageNumbers = store->pageNumbers();
    }
    // An edition without lines would be committed and then fail to open: refuse it while the installed
    // edition is still untouched.
    if (pageNumbers.empty()) {
        throw VarozaVnstallError::failed(QStringLiteral("mushaf.sqlite: tata letak tidak memuat baris"));
    }
    checkpoint();

    // The font list, with sizes and digests of the sources.
    std::vector<Font> fonts;
    std::vector<QString> fontSources;
    const MushafLayoutEdition::FontSource fontSource = location_.edition.fontSource();
    if (const auto* perPage = std::get_if<MushafLayoutEdition::PerPageFont>(&fontSource)) {
        const QString fontFolder = join(folder, perPage->folder);
        std::vector<qint64> missingPages;
        for (const qint64 page : pageNumbers) {
            const QString path = join(fontFolder, Font{page, 0, {}, std::nullopt}.resolvedFileName());
            if (!isReadableFile(path)) {
                missingPages.push_back(page);
            }
            fontSources.push_back(path);
        }
        if (!missingPages.empty()) {
            throw VarozaVnstallError::missingFonts(std::move(missingPages));
        }
        fonts.resize(pageNumbers.size());
        forEachConcurrently(
            fonts.size(), [&](size_t) { checkpoint(); },
            [&](size_t index) {
                const QString& path = fontSources[index];
                fonts[index] = {pageNumbers[index], fileSize(path), sha256(path), std::nullopt};
            });
    } else {
        const QString path = join(folder, std::get<MushafLayoutEdition::SingleFont>(fontSource).path);
        fontSources.push_back(path);
        fonts.push_back({Font::singleFontPage, fileSize(path), sha256(path), QFileInfo(path).fileName()});
    }

    // Installed fonts are reused when the manifest lists exactly these fonts and every file still has its
    // recorded size (they are not hashed again).
    const QString installedFonts = location_.fontsDirectory();
    const bool fontsIntact =
        current && current->fonts == fonts && std::all_of(fonts.begin(), fonts.end(), [&](const Font& font) {
            const QFileInfo info(join(installedFonts, font.resolvedFileName()));
            return info.isFile() && info.size() == font.size;
        });
    if (fontsIntact && textCurrent) {
        return VarozaVnstallResult::alreadyCurrent(static_cast<qint64>(current->fonts.size()),
                                                   current->fontBytes());
    }
    const qint64 fontCount = static_cast<qint64>(fonts.size());
    if (!fontsIntact) {
        const QString stagedFonts = staging.filePath(kFontsFolderName);
        if (!QDir().mkpath(stagedFonts)) {
            throw FileSystemError(stagedFonts, QStringLiteral("folder tidak dapat dibuat"));
        }
        forEachConcurrently(
            fonts.size(),
            [&](size_t index) {
                checkpoint();
                report(VarozaVnstallProgress::copyingFonts(static_cast<qint64>(index), fontCount));
            },
            [&](size_t index) {
                const Font& font = fonts[index];
                const QString& source = fontSources[index];
                const QString copy = join(stagedFonts, font.resolvedFileName());
                if (!QFile::copy(source, copy)) {
                    throw FileSystemError(source, QStringLiteral("berkas tidak dapat disalin ke ") + copy);
                }
                if (fileSize(copy) != font.size || sha256(copy) != font.sha256) {
                    throw VarozaVnstallError::fontCopyMismatch(font.page);
                }
            });
        report(VarozaVnstallProgress::copyingFonts(fontCount, fontCount));
    }
    checkpoint();
    report(VarozaVnstallProgress::finishing());

    VarozaVnstallManifest manifest;
    manifest.version = VarozaVnstallManifest::currentVersion;
    manifest.installedAt = now();
    manifest.fonts = std::move(fonts);
    manifest.edition = location_.edition;
    commit(location_, staging, manifest, fontsIntact);

    const std::shared_ptr<SQLiteMushafStore> store = location_.openStore();
    return VarozaVnstallResult::installed({store->summary(), fontCount, manifest.fontBytes()});
}

} // namespace tarvilo
