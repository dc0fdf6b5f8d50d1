#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <exception>

namespace tarvilo {

/// Why an edition download stopped. The interface shows the case; `message` is a diagnostic (archive and
/// entry names, the HTTP status, the underlying error's description).
struct MushafEditionDownloadFailure : std::exception {
    enum class Kind { sourceGone, network, checksum, diskSpace, storage, referenceMissing };

    static MushafEditionDownloadFailure sourceGone(QString message) { return {Kind::sourceGone, message}; }
    static MushafEditionDownloadFailure network(QString message) { return {Kind::network, message}; }
    static MushafEditionDownloadFailure checksum(QString message) { return {Kind::checksum, message}; }
    static MushafEditionDownloadFailure diskSpace(qint64 required, qint64 available);
    static MushafEditionDownloadFailure storage(QString message) { return {Kind::storage, message}; }
    static MushafEditionDownloadFailure referenceMissing() { return {Kind::referenceMissing, {}}; }

    Kind kind;
    /// The detail text of sourceGone, network, checksum and storage; empty otherwise.
    QString message;
    /// The byte counts of diskSpace; 0 otherwise.
    qint64 required = 0;
    qint64 available = 0;

    const char* what() const noexcept override { return utf8_.constData(); }
    bool operator==(const MushafEditionDownloadFailure& other) const {
        return kind == other.kind && message == other.message && required == other.required &&
               available == other.available;
    }

private:
    MushafEditionDownloadFailure(Kind kind, QString message);
    QByteArray utf8_;
};

/// A download that stopped because it was asked to.
struct MushafEditionDownloadCancelled : std::exception {
    const char* what() const noexcept override { return "edition download cancelled"; }
};

} // namespace tarvilo
