#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace tarvilo {

/// The record an install's commit leaves in its staging folder before it moves anything: every rename it
/// is about to make (paths relative to the edition folder) and the manifest it will write last. A process
/// killed during the commit leaves the record behind, and `recover` finishes or undoes that commit: when
/// the edition folder's manifest is the recorded one the commit was complete, otherwise every rename made
/// is undone, newest first, so the edition reads exactly as before. Either way the staging folder goes.
class InstallCommitJournal {
public:
    struct Move {
        QString from;
        QString to;
        bool operator==(const Move&) const = default;
    };

    static inline const QString fileName = QStringLiteral("commit.json");

    /// Writes the record into `stagingFolder` and makes it durable. Throws FileSystemError.
    static void write(const QString& stagingFolder, const std::vector<Move>& moves,
                      const QByteArray& manifest);

    /// Finishes or undoes the commit of every staging folder of `editionRoot` and removes them all (a
    /// staging folder without a record belongs to an install that died before its commit). The caller
    /// holds the edition folder's install lock, so none of them belongs to a running install. Returns
    /// whether any staging folder was found; never throws (what cannot be undone stays for the next try).
    static bool recover(const QString& editionRoot) noexcept;
};

} // namespace tarvilo
