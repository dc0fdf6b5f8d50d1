#pragma once

#include <QByteArray>
#include <QString>
#include <exception>
#include <vector>

namespace tarvilo {

/// The one error of an edition install. It carries no display text; callers map each case to their own
/// message. `description()` is a diagnostic text for logs and failure records.
struct VarozaVnstallError : std::exception {
    enum class Kind {
        /// Required source files are not readable; `files` holds their names in the order checked.
        sourceIncomplete,
        /// Per-page fonts are not readable; `pages` holds their pages, ascending.
        missingFonts,
        /// The copy of the font of `page` differs from its source in size or digest (0 for a single font).
        fontCopyMismatch,
        /// An allowlist rejected `files`.
        notOfficial,
        /// Any other failure; `detail` is the underlying error's description.
        failed,
        /// The cancellation test answered yes.
        cancelled,
    };

    static VarozaVnstallError sourceIncomplete(std::vector<QString> files);
    static VarozaVnstallError missingFonts(std::vector<qint64> pages);
    static VarozaVnstallError fontCopyMismatch(qint64 page);
    static VarozaVnstallError notOfficial(std::vector<QString> files);
    static VarozaVnstallError failed(QString detail);
    static VarozaVnstallError cancelled();

    Kind kind = Kind::failed;
    std::vector<QString> files;
    std::vector<qint64> pages;
    qint64 page = 0;
    QString detail;

    /// The case's name and its payload.
    QString description() const;
    const char* what() const noexcept override { return utf8_.constData(); }

    bool operator==(const VarozaVnstallError& other) const {
        return kind == other.kind && files == other.files && pages == other.pages && page == other.page &&
               detail == other.detail;
    }

private:
    explicit VarozaVnstallError(Kind kind);
    VarozaVnstallError&& described() &&;

    QByteArray utf8_;
};

} // namespace tarvilo
