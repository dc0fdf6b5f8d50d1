// tarvilo-data [--allowlist FILE] [--verified] EXPORT_FOLDER DATA_ROOT
//
// First puts right what an earlier run that died left in the data root. Then checks every source file of a
// QUL export folder against the source allowlist (the one built into the data library, or FILE), and
// installs the default mushaf edition from it into a data root with the edition installer, printing the
// install's phases; the installer checks each file against the list again on the bytes it installs. Exits 0
// when the edition was installed or was already current; otherwise prints the reason on stderr and exits
// non-zero (1 when the check or the install failed, 2 for wrong arguments). A refused export writes nothing.
// Each phase is stamped with the milliseconds since the process started, the check of the export first;
// the last line gives the whole run's time, once everything the install used is let go.
//
// The digests of the export's files are kept in the data root (".export-digests.json") with what the system
// reports about each file, so that a later run reads again only the files that changed since.
//
// With --verified, installs everything the folder holds with the data location's verified folder install:
// the default edition, every further edition, and the content databases (surah information, morphology,
// tafsir, recitation timing, tajweed and its font). It prints the phases, what became of each part, and
// which content databases and tajweed font the root holds afterwards. Exits 0 when the operation returns
// (a further edition or a content database may still have failed: the record says so), 1 with the reason
// when it throws.

#include "data/mushaf/MushafDataInstaller.h"
#include "data/mushaf/MushafDataStatus.h"
#include "data/mushaf/QULSourceAllowlist.h"
#include "data/mushaf/VarozaVnstallError.h"
#include "data/mushaf/VerifiedFolderInstallResult.h"
#include "data/storage/FileDigestCache.h"
#include "data/storage/FileSystemError.h"
#include "data/storage/RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>

using namespace tarvilo;

namespace {

void print(FILE* stream, const QString& text) {
    std::fputs(qPrintable(text + QLatin1Char('\n')), stream);
    std::fflush(stream);
}

QString listed(const std::vector<QString>& names) {
    return QStringList(names.begin(), names.end()).join(QStringLiteral(", "));
}

QString listed(const std::vector<qint64>& pages) {
    constexpr size_t shown = 20;
    QStringList texts;
    for (size_t index = 0; index < pages.size() && index < shown; ++index) {
        texts.append(QString::number(pages[index]));
    }
    QString text = texts.join(QStringLiteral(", "));
    if (pages.size() > shown) {
        text += QStringLiteral(" and %1 more").arg(pages.size() - shown);
    }
    return text;
}

QString reason(const VarozaVnstallError& error) {
    switch (error.kind) {
    case VarozaVnstallError::Kind::sourceIncomplete:
        return QStringLiteral("the export folder lacks required files: ") + listed(error.files);
    case VarozaVnstallError::Kind::missingFonts:
        return QStringLiteral("the export folder lacks the fonts of pages ") + listed(error.pages);
    case VarozaVnstallError::Kind::fontCopyMismatch:
        return QStringLiteral("the copied font of page %1 differs from its source").arg(error.page);
    case VarozaVnstallError::Kind::notOfficial:
        return QStringLiteral("files not accepted: ") + listed(error.files);
    case VarozaVnstallError::Kind::failed:
        return QStringLiteral("the install failed: ") + error.detail;
    case VarozaVnstallError::Kind::cancelled:
        return QStringLiteral("the install was cancelled");
    }
    return error.description();
}

/// Milliseconds since this process started, so that the time stamps also count what ran before `main`
/// (loading the program and its libraries). The start is the one the system records, to its clock tick; where
/// it cannot be read, the clock counts from its own making.
class RunClock {
public:
    RunClock() : before_(millisecondsBeforeMain()) { timer_.start(); }
    qint64 elapsed() const { return before_ + timer_.elapsed(); }

private:
    static qint64 millisecondsBeforeMain() {
        // The 22nd field of the process's status line: its start in clock ticks after the boot. The name
        // (the 2nd field) is in parentheses and may hold spaces, so the fields are counted from its end.
        QFile status(QStringLiteral("/proc/self/stat"));
        if (!status.open(QIODevice::ReadOnly)) {
            return 0;
        }
        const QByteArray line = status.readAll();
        const qsizetype nameEnd = line.lastIndexOf(')');
        if (nameEnd < 0) {
            return 0;
        }
        const QList<QByteArray> fields = line.mid(nameEnd + 2).split(' ');
        constexpr qsizetype startField = 22 - 3;
        bool parsed = false;
        const qint64 startTicks = fields.size() > startField ? fields[startField].toLongLong(&parsed) : 0;
        const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
        timespec now{};
        if (!parsed || ticksPerSecond <= 0 || ::clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
            return 0;
        }
        const qint64 nowMs = static_cast<qint64>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
        return std::max<qint64>(0, nowMs - startTicks * 1000 / ticksPerSecond);
    }

    qint64 before_ = 0;
    QElapsedTimer timer_;
};

/// One line per phase with the time since the process started; every hundredth font is enough to show that
/// copying moves. A phase reported again right after itself (the edition's installer checks the export once
/// more, on the bytes it installs, after the whole folder was checked) is not printed again; `last` is the
/// phase printed last.
void printProgress(const VarozaVnstallProgress& progress, const RunClock& clock, QString& last) {
    QString phase;
    if (const auto* copying = std::get_if<VarozaVnstallProgress::CopyingFonts>(&progress.phase)) {
        if (copying->done % 100 != 0 && copying->done != copying->total) {
            return;
        }
        phase = QStringLiteral("copying fonts %1/%2").arg(copying->done).arg(copying->total);
    } else if (std::holds_alternative<VarozaVnstallProgress::Checking>(progress.phase)) {
        phase = QStringLiteral("checking the export");
    } else if (std::holds_alternative<VarozaVnstallProgress::ImportingText>(progress.phase)) {
        phase = QStringLiteral("importing the text");
    } else {
        phase = QStringLiteral("finishing");
    }
    if (phase == last) {
        return;
    }
    last = phase;
    print(stdout, QStringLiteral("[%1 ms] ").arg(clock.elapsed(), 5) + phase);
}

/// The file in a data root that keeps the digests of the export files last installed into it.
QString digestCachePath(const QString& dataRoot) {
    return QDir(dataRoot).filePath(QStringLiteral(".export-digests.json"));
}

/// Keeps the digests taken in this run for the next; a cache that cannot be written only costs the next run
/// its speed.
void saveDigests(const FileDigestCache& digests, const QString& dataRoot) {
    try {
        digests.save(digestCachePath(dataRoot));
    } catch (const FileSystemError& error) {
        print(stderr,
              QStringLiteral("tarvilo-data: the digests cannot be kept: ") + QString::fromUtf8(error.what()));
    }
}

/// Says why the edition at `location` is installed again although its manifest is there.
void reportDamage(const MushafDataLocation& location) {
    const QString damage = damageOf(location.status());
    if (!damage.isEmpty()) {
        print(stdout, QStringLiteral("the installed %1 is damaged (%2): installing it again")
                          .arg(location.edition.rawValue(), damage));
    }
}

/// Checks the export against the allowlist; prints why and answers false when it is refused.
bool verified(const QULSourceAllowlist& allowlist, const QString& exportFolder, FileDigestCache& digests) {
    try {
        allowlist.verify(exportFolder, {}, &digests);
        return true;
    } catch (const QULSourceAllowlist::Rejection& rejection) {
        print(stderr, QStringLiteral("tarvilo-data: the export is not an accepted QUL export"));
        for (const QString& path : rejection.mismatched) {
            print(stderr, QStringLiteral("  differs from the accepted file: ") + path);
        }
        for (const QString& path : rejection.unknown) {
            print(stderr, QStringLiteral("  not an accepted file: ") + path);
        }
    } catch (const FileSystemError& error) {
        print(stderr, QStringLiteral("tarvilo-data: the export file cannot be checked: ") +
                          QString::fromUtf8(error.what()));
    }
    return false;
}

QString describe(const VarozaVnstallResult& result) {
    if (const auto* current = std::get_if<VarozaVnstallResult::AlreadyCurrent>(&result.value)) {
        return QStringLiteral("already current (%1 fonts, %2 bytes)")
            .arg(current->fontCount)
            .arg(current->fontBytes);
    }
    const VarozaVnstallSummary& summary = std::get<VarozaVnstallResult::Installed>(result.value).summary;
    return QStringLiteral("installed: %1 pages, %2 surahs, %3 ayahs, %4 words, %5 fonts (%6 bytes)")
        .arg(summary.data.pages)
        .arg(summary.data.surahs)
        .arg(summary.data.ayahs)
        .arg(summary.data.words)
        .arg(summary.fontCount)
        .arg(summary.fontBytes);
}

QString describe(const std::optional<SurahInfoImportResult>& result) {
    if (!result) {
        return QStringLiteral("failed");
    }
    if (const auto* imported = std::get_if<SurahInfoImportResult::Imported>(&result->value)) {
        QStringList languages;
        for (const SurahInfoLanguage language : imported->languages) {
            languages.append(language == SurahInfoLanguage::indonesian ? QStringLiteral("Indonesian")
                                                                       : QStringLiteral("English"));
        }
        return QStringLiteral("imported (") + languages.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    if (std::holds_alternative<SurahInfoImportResult::AlreadyCurrent>(result->value)) {
        return QStringLiteral("already current");
    }
    return QStringLiteral("no source");
}

/// Prints which content databases and whether the tajweed font the root holds.
void printContent(const MushafDataLocation& location) {
    const std::pair<QString, QString> files[] = {
        {QStringLiteral("surah information"), location.surahInfoURL()},
        {QStringLiteral("tafsir"), location.tafsirURL()},
        {QStringLiteral("recitation timing"), location.recitationURL()},
        {QStringLiteral("tajweed"), location.tajweedURL()},
        {QStringLiteral("morphology"), location.morphologyURL()},
        {QStringLiteral("tajweed font"), location.tajweedFontURL()},
    };
    QStringList present;
    for (const auto& [name, path] : files) {
        if (QFileInfo(path).isFile()) {
            present.append(name + QStringLiteral(" (") + QDir(location.root).relativeFilePath(path) +
                           QLatin1Char(')'));
        }
    }
    print(stdout, QStringLiteral("content in the root: ") +
                      (present.isEmpty() ? QStringLiteral("none") : present.join(QStringLiteral(", "))));
}

int installVerified(const QULSourceAllowlist& allowlist, const QString& exportFolder, const QString& dataRoot,
                    const RunClock& clock) {
    const MushafDataLocation location{dataRoot, false, MushafLayoutEdition::required};
    const std::shared_ptr<FileDigestCache> digests = FileDigestCache::load(digestCachePath(dataRoot));
    for (const MushafLayoutEdition edition : MushafLayoutEdition::allCases()) {
        reportDamage(location.forEdition(edition));
    }
    QString lastPhase;
    try {
        const VerifiedFolderInstallResult record = location.installVerified(
            exportFolder, allowlist,
            [&clock, &lastPhase](const VarozaVnstallProgress& progress) {
                printProgress(progress, clock, lastPhase);
            },
            {}, digests);
        print(stdout, QStringLiteral("%1: ").arg(location.edition.rawValue()) + describe(record.mushaf));
        for (const VerifiedFolderInstallResult::EditionInstall& entry : record.otherEditions) {
            print(stdout,
                  entry.edition.rawValue() + QStringLiteral(": ") +
                      (entry.result ? describe(*entry.result)
                                    : QStringLiteral("failed: ") + entry.failure.value_or(QString())));
        }
        if (record.otherEditions.empty()) {
            print(stdout, QStringLiteral("no further editions in the export"));
        }
        print(stdout, QStringLiteral("surah information: ") + describe(record.surahInfo));
        printContent(location);
        saveDigests(*digests, dataRoot);
        print(stdout, QStringLiteral("done in %1 ms into %2").arg(clock.elapsed()).arg(dataRoot));
        return 0;
    } catch (const VarozaVnstallError& error) {
        print(stderr, QStringLiteral("tarvilo-data: ") + reason(error));
        return 1;
    }
}

/// A path given on the command line: the bytes as given, as long as they are the file name of a text, so
/// that the path read is the path written. Bytes that are not UTF-8 would name another file once decoded.
std::optional<QString> pathArgument(const char* bytes, const char* what) {
    const QByteArray raw(bytes);
    const QString path = QFile::decodeName(raw);
    if (QFile::encodeName(path) != raw) {
        print(stderr,
              QStringLiteral("tarvilo-data: the %1 path is not valid UTF-8: ").arg(QLatin1String(what)) +
                  QString::fromLatin1(raw.toPercentEncoding("/")));
        return std::nullopt;
    }
    return path;
}

} // namespace

int main(int argc, char** argv) {
    // Nothing here asks the engine how much memory it holds: without that count, its every allocation
    // and release goes without a lock of the whole process, and a fresh install does hundreds of thousands.
    // Only possible before the engine's first use; the count stays on if it cannot be turned off.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    const RunClock clock;
    QCoreApplication application(argc, argv);
    // The arguments as the program got them: QCoreApplication::arguments() would replace bytes that are not
    // UTF-8.
    std::vector<const char*> arguments(argv + 1, argv + argc);
    std::optional<const char*> allowlistArgument;
    bool verifiedMode = false;
    while (!arguments.empty() && QByteArray(arguments.front()).startsWith("--")) {
        if (QByteArray(arguments.front()) == "--verified") {
            verifiedMode = true;
            arguments.erase(arguments.begin());
        } else if (QByteArray(arguments.front()) == "--allowlist" && arguments.size() >= 2) {
            allowlistArgument = arguments[1];
            arguments.erase(arguments.begin(), arguments.begin() + 2);
        } else {
            break;
        }
    }
    if (arguments.size() != 2) {
        print(stderr,
              QStringLiteral("usage: tarvilo-data [--allowlist FILE] [--verified] EXPORT_FOLDER DATA_ROOT"));
        return 2;
    }
    const std::optional<QString> exportArgument = pathArgument(arguments[0], "export folder");
    const std::optional<QString> rootArgument = pathArgument(arguments[1], "data root");
    std::optional<QString> allowlistPath;
    if (allowlistArgument) {
        allowlistPath = pathArgument(*allowlistArgument, "allowlist");
    }
    if (!exportArgument || !rootArgument || (allowlistArgument && !allowlistPath)) {
        return 2;
    }
    const QString exportFolder = *exportArgument;
    const QString dataRoot = *rootArgument;
    if (!QFileInfo(exportFolder).isDir()) {
        print(stderr, QStringLiteral("tarvilo-data: the export folder does not exist: ") + exportFolder);
        return 2;
    }
    QULSourceAllowlist allowlist = QULSourceAllowlist::bundled();
    if (allowlistPath) {
        try {
            allowlist = QULSourceAllowlist::fromJson(RegularFile::read(*allowlistPath, 16 * 1024 * 1024));
        } catch (const std::exception& error) {
            print(stderr, QStringLiteral("tarvilo-data: the allowlist cannot be read: ") + *allowlistPath +
                              QStringLiteral(": ") + QString::fromUtf8(error.what()));
            return 2;
        }
    }
    // What a run that died left behind is put right before anything else, whatever this run then finds.
    MushafDataLocation::recoverInterruptedInstalls(dataRoot);
    if (verifiedMode) {
        return installVerified(allowlist, exportFolder, dataRoot, clock);
    }
    // The whole folder is checked first; the installer's own check of what it installs follows at once and
    // is not printed again.
    QString lastPhase;
    printProgress(VarozaVnstallProgress::checking(), clock, lastPhase);
    // What the last line says: it is printed once the installer, its stores and the digests are let go, so
    // that the time it gives is the whole run's.
    QString outcome;
    {
        const std::shared_ptr<FileDigestCache> digests = FileDigestCache::load(digestCachePath(dataRoot));
        if (!verified(allowlist, exportFolder, *digests)) {
            return 1;
        }

        const MushafDataLocation location{dataRoot, false, MushafLayoutEdition::required};
        reportDamage(location);
        try {
            MushafDataInstaller installer(location);
            installer.setAllowlist(allowlist);
            installer.setDigestCache(digests);
            const VarozaVnstallResult result = installer.install(
                exportFolder, {}, [&clock, &lastPhase](const VarozaVnstallProgress& progress) {
                    printProgress(progress, clock, lastPhase);
                });
            saveDigests(*digests, dataRoot);
            if (const auto* current = std::get_if<VarozaVnstallResult::AlreadyCurrent>(&result.value)) {
                outcome = QStringLiteral("already current: %1 fonts (%2 bytes) in %3")
                              .arg(current->fontCount)
                              .arg(current->fontBytes)
                              .arg(dataRoot);
            } else {
                const VarozaVnstallSummary& summary =
                    std::get<VarozaVnstallResult::Installed>(result.value).summary;
                outcome = QStringLiteral("installed %1: %2 pages, %3 surahs, %4 ayahs, %5 words, %6 fonts "
                                         "(%7 bytes) into %8")
                              .arg(location.edition.rawValue())
                              .arg(summary.data.pages)
                              .arg(summary.data.surahs)
                              .arg(summary.data.ayahs)
                              .arg(summary.data.words)
                              .arg(summary.fontCount)
                              .arg(summary.fontBytes)
                              .arg(dataRoot);
            }
        } catch (const VarozaVnstallError& error) {
            print(stderr, QStringLiteral("tarvilo-data: ") + reason(error));
            return 1;
        }
    }
    print(stdout, outcome + QStringLiteral(" (%1 ms)").arg(clock.elapsed()));
    return 0;
}
