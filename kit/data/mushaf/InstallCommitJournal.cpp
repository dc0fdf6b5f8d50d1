#include "data/mushaf/InstallCommitJournal.h"

#include "data/mushaf/MushafDataInstaller.h"
#include "data/mushaf/VarozaVnstallManifest.h"
#include "data/storage/ReadableFile.h"
#include "data/storage/RegularFile.h"
#include "data/storage/SafeRemoval.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

namespace tarvilo {

namespace {

const QLatin1String kMoves("moves");
const QLatin1String kFrom("from");
const QLatin1String kTo("to");
const QLatin1String kManifest("manifest");
/// A record is a few kilobytes.
constexpr qint64 kMaximumRecordBytes = 1024 * 1024;

/// A relative path that stays inside the edition folder.
bool isContained(const QString& relative) {
    return !relative.isEmpty() && QDir::isRelativePath(relative) &&
           !QDir::cleanPath(relative).startsWith(QLatin1String(".."));
}

struct Record {
    std::vector<InstallCommitJournal::Move> moves;
    QByteArray manifest;
};

std::optional<Record> readRecord(const QString& path) {
    QByteArray bytes;
    try {
        bytes = RegularFile::read(path, kMaximumRecordBytes);
    } catch (...) {
        return std::nullopt;
    }
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    Record record;
    record.manifest = object.value(kManifest).toString().toUtf8();
    for (const QJsonValue& value : object.value(kMoves).toArray()) {
        const QJsonObject move = value.toObject();
        const QString from = move.value(kFrom).toString();
        const QString to = move.value(kTo).toString();
        if (!isContained(from) || !isContained(to)) {
            return std::nullopt;
        }
        record.moves.push_back({from, to});
    }
    return record;
}

/// Finishes or undoes the commit recorded in one staging folder. False when something could not be undone.
bool resolve(const QDir& edition, const QString& recordPath) {
    const std::optional<Record> record = readRecord(recordPath);
    if (!record) {
        // Written atomically before the first move: an unreadable record means nothing was moved.
        return true;
    }
    QByteArray installed;
    try {
        installed = RegularFile::read(edition.filePath(VarozaVnstallManifest::manifestFileName()),
                                      kMaximumRecordBytes);
    } catch (...) {
    }
    if (!record->manifest.isEmpty() && installed == record->manifest) {
        return true;
    }
    bool complete = true;
    for (auto move = record->moves.rbegin(); move != record->moves.rend(); ++move) {
        const QString from = edition.filePath(move->from);
        const QString to = edition.filePath(move->to);
        if (itemExists(to) && !itemExists(from)) {
            complete = QDir().rename(to, from) && complete;
        }
    }
    return complete;
}

} // namespace

void InstallCommitJournal::write(const QString& stagingFolder, const std::vector<Move>& moves,
                                 const QByteArray& manifest) {
    QJsonArray list;
    for (const Move& move : moves) {
        list.append(QJsonObject{{kFrom, move.from}, {kTo, move.to}});
    }
    const QJsonObject object{{kMoves, list}, {kManifest, QString::fromUtf8(manifest)}};
    RegularFile::writeAtomically(QDir(stagingFolder).filePath(fileName),
                                 QJsonDocument(object).toJson(QJsonDocument::Compact));
}

bool InstallCommitJournal::recover(const QString& editionRoot) noexcept {
    try {
        const QDir edition(editionRoot);
        const QStringList stagings =
            edition.entryList({MushafDataInstaller::stagingPrefix + QLatin1Char('*')},
                              QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& name : stagings) {
            const QString staging = edition.filePath(name);
            // Only a real folder is a staging folder: a record is never read through a link, and a link (or a
            // file) in a staging folder's place goes as itself, without anything it names.
            const QFileInfo info(staging);
            const QString record = QDir(staging).filePath(fileName);
            if (info.isDir() && !info.isSymLink() && itemExists(record) && !resolve(edition, record)) {
                continue;
            }
            SafeRemoval::remove(staging);
        }
        // Temporary files of a manifest write that was cut short.
        const QStringList temporaries = edition.entryList(
            {QLatin1Char('.') + VarozaVnstallManifest::manifestFileName() + QStringLiteral(".*")},
            QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& name : temporaries) {
            QFile::remove(edition.filePath(name));
        }
        return !stagings.isEmpty();
    } catch (...) {
        return false;
    }
}

} // namespace tarvilo
