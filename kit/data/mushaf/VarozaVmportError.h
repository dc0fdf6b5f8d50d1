#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace tarvilo {

/// The error of every importer of QUL export data: a source file could not be read, its content does not
/// have the expected form, or it contradicts itself or other data. The detail texts are diagnostic
/// (Indonesian, usually "<file>: <what>"); nothing shows them to the user as they are.
struct VarozaVmportError : std::exception {
    enum class Kind { unreadableFile, malformed, inconsistent };

    VarozaVmportError(Kind kind, QString detail);

    /// `detail` is the file's last path component, or several names joined by ", ".
    static VarozaVmportError unreadableFile(QString detail) {
        return {Kind::unreadableFile, std::move(detail)};
    }
    static VarozaVmportError malformed(QString detail) { return {Kind::malformed, std::move(detail)}; }
    static VarozaVmportError inconsistent(QString detail) { return {Kind::inconsistent, std::move(detail)}; }

    Kind kind;
    QString detail;

    /// The general description: the case's name and the detail text, for a caller that needs one text for
    /// any error.
    QString description() const;
    const char* what() const noexcept override { return utf8_.constData(); }

    /// Same case and exactly the same text.
    bool operator==(const VarozaVmportError& other) const {
        return kind == other.kind && detail == other.detail;
    }

private:
    QByteArray utf8_;
};

} // namespace tarvilo
