#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace tarvilo {

/// Why an archive was refused or an entry could not be extracted. The message is a fixed Indonesian
/// diagnostic (never translated, never shown as interface text); `notZip` and `cancelled` carry none.
struct ZipArchiveError : std::exception {
    enum class Kind { unsupported, unsafeName, corrupt, notZip, cancelled };

    ZipArchiveError(Kind kind, QString message = {});

    static ZipArchiveError unsupported(QString message) { return {Kind::unsupported, std::move(message)}; }
    static ZipArchiveError unsafeName(QString name) { return {Kind::unsafeName, std::move(name)}; }
    static ZipArchiveError corrupt(QString message) { return {Kind::corrupt, std::move(message)}; }
    static ZipArchiveError notZip() { return {Kind::notZip}; }
    static ZipArchiveError cancelled() { return {Kind::cancelled}; }

    Kind kind;
    QString message;

    const char* what() const noexcept override { return utf8_.constData(); }
    bool operator==(const ZipArchiveError& other) const {
        return kind == other.kind && message == other.message;
    }

private:
    QByteArray utf8_;
};

} // namespace tarvilo
