// tarvilo-data [--allowlist FILE] [--verified] EXPORT_FOLDER DATA_ROOT
//
// Checks every source file of a QUL export folder against the source allowlist (the one built into the data
// library, or FILE), then installs the default mushaf edition from it into a data root with the edition
// installer, printing the install's phases. Exits 0 when the edition was installed or was already current;
// otherwise prints the reason on stderr and exits non-zero (1 when the check or the install failed, 2 for
// wrong arguments). A refused export writes nothing.
//
// With --verified, installs everything the folder holds with the data location's verified folder install:
// the default edition, every further edition, and the content databases (surah information, morphology,
// tafsir, recitation timing, tajweed and its font). It prints the phases, what became of each part, and
// which content databases and tajweed font the root holds afterwards. Exits 0 when the operation returns
// (a further edition or a content database may still have failed: the record says so), 1 with the reason
// when it throws.

#include "data/mushaf/MushafDataInstaller.h"
#include "data/mushaf/QULSourceAllowlist.h"
#include "data/mushaf/VarozaVnstallError.h"
#include "data/mushaf/VerifiedFolderInstallResult.h"
#include "data/storage/FileSystemError.h"
#include "data/storage/RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <optional>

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

/// One line per phase with the time since the start; every hundredth font is enough to show that copying
/// moves.
void printProgress(const VarozaVnstallProgress& progress, const QElapsedTimer& timer) {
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
    print(stdout, QStringLiteral("[%1 ms] ").arg(timer.elapsed(), 5) + phase);
}

/// Checks the export against the allowlist; prints why and answers false when it is refused.
bool verified(const QULSourceAllowlist& allowlist, const QString& exportFolder) {
    try {
        allowlist.verify(exportFolder, {});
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

int installVerified(const QULSourceAllowlist& allowlist, const QString& exportFolder,
                    const QString& dataRoot) {
    const MushafDataLocation location{dataRoot, false, MushafLayoutEdition::required};
    QElapsedTimer timer;
    timer.start();
    try {
        const VerifiedFolderInstallResult record = location.installVerified(
            exportFolder, allowlist,
            [&timer](const VarozaVnstallProgress& progress) { printProgress(progress, timer); });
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
        print(stdout, QStringLiteral("done in %1 ms into %2").arg(timer.elapsed()).arg(dataRoot));
        return 0;
    } catch (const VarozaVnstallError& error) {
        print(stderr, QStringLiteral("tarvilo-data: ") + reason(error));
        return 1;
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    std::optional<QString> allowlistPath;
    bool verifiedMode = false;
    while (!arguments.isEmpty() && arguments.front().startsWith(QLatin1String("--"))) {
        if (arguments.front() == QLatin1String("--verified")) {
            verifiedMode = true;
            arguments.removeFirst();
        } else if (arguments.front() == QLatin1String("--allowlist") && arguments.size() >= 2) {
            allowlistPath = arguments[1];
            arguments = arguments.mid(2);
        } else {
            break;
        }
    }
    if (arguments.size() != 2) {
        print(stderr,
              QStringLiteral("usage: tarvilo-data [--allowlist FILE] [--verified] EXPORT_FOLDER DATA_ROOT"));
        return 2;
    }
    const QString exportFolder = arguments[0];
    const QString dataRoot = arguments[1];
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
    if (verifiedMode) {
        return installVerified(allowlist, exportFolder, dataRoot);
    }
    if (!verified(allowlist, exportFolder)) {
        return 1;
    }

    const MushafDataLocation location{dataRoot, false, MushafLayoutEdition::required};
    QElapsedTimer timer;
    timer.start();
    try {
        const VarozaVnstallResult result = MushafDataInstaller(location).install(
            exportFolder, {},
            [&timer](const VarozaVnstallProgress& progress) { printProgress(progress, timer); });
        const qint64 elapsed = timer.elapsed();
        if (const auto* current = std::get_if<VarozaVnstallResult::AlreadyCurrent>(&result.value)) {
            print(stdout, QStringLiteral("already current: %1 fonts (%2 bytes) in %3 (%4 ms)")
                              .arg(current->fontCount)
                              .arg(current->fontBytes)
                              .arg(dataRoot)
                              .arg(elapsed));
        } else {
            const VarozaVnstallSummary& summary =
                std::get<VarozaVnstallResult::Installed>(result.value).summary;
            print(stdout, QStringLiteral("installed %1: %2 pages, %3 surahs, %4 ayahs, %5 words, %6 fonts "
                                         "(%7 bytes) into %8 (%9 ms)")
                              .arg(location.edition.rawValue())
                              .arg(summary.data.pages)
                              .arg(summary.data.surahs)
                              .arg(summary.data.ayahs)
                              .arg(summary.data.words)
                              .arg(summary.fontCount)
                              .arg(summary.fontBytes)
                              .arg(dataRoot)
                              .arg(elapsed));
        }
        return 0;
    } catch (const VarozaVnstallError& error) {
        print(stderr, QStringLiteral("tarvilo-data: ") + reason(error));
        return 1;
    }
}
