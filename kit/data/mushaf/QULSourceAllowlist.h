#pragma once

#include "data/mushaf/QULSourceBytes.h"

#include <QByteArray>
#include <QString>
#include <exception>
#include <functional>
#include <map>
#include <vector>

namespace tarvilo {

class FileDigestCache;

/// The QUL export files the application accepts, each with the MD5 it must have, keyed by its path relative
/// to an export folder ("morphology-word-root/word-root.db": "/" between names, no leading "/", matched
/// exactly). Also the data library's MD5 routine, the rule of which files of a folder are source files, and
/// the check of a whole folder against the list. Immutable.
class QULSourceAllowlist {
public:
    /// The resource's bytes are not an allowlist document.
    struct DecodingError : std::exception {
        explicit DecodingError(QString message)
            : message(std::move(message)), utf8_(this->message.toUtf8()) {}
        QString message;
        const char* what() const noexcept override { return utf8_.constData(); }

    private:
        QByteArray utf8_;
    };

    /// A folder failed the check: source files whose digest differs from the listed one, and source files
    /// the list does not name, each in the order met.
    struct Rejection : std::exception {
        Rejection(std::vector<QString> mismatched, std::vector<QString> unknown)
            : mismatched(std::move(mismatched)), unknown(std::move(unknown)) {}
        std::vector<QString> mismatched;
        std::vector<QString> unknown;
        /// Both lists joined and sorted ascending.
        std::vector<QString> files() const;
        const char* what() const noexcept override { return "source files rejected by the allowlist"; }
        bool operator==(const Rejection& other) const {
            return mismatched == other.mismatched && unknown == other.unknown;
        }
    };

    /// The Qt resource the data library embeds: {"version": <integer>, "files": {<path>: <md5>, ...}}.
    static inline const QString bundledResourcePath =
        QStringLiteral(":/tarvilo/data/qul-source-allowlist.json");

    /// The empty list: it accepts nothing.
    QULSourceAllowlist() = default;
    /// Digests are stored lower-cased; paths unchanged.
    explicit QULSourceAllowlist(std::map<QString, QString> files);
    /// Decodes a document; throws DecodingError when it is not a JSON object with an integer "version" and
    /// a "files" object of strings (further members are ignored).
    static QULSourceAllowlist fromJson(const QByteArray& json);

    /// The list shipped in the data library, loaded once per process on first use (from any thread).
    static const QULSourceAllowlist& bundled();
    /// The list in the file or resource at `path`; the empty list when it is missing, unreadable or no
    /// valid document. Never reports anything.
    static QULSourceAllowlist load(const QString& path) noexcept;

    const std::map<QString, QString>& files() const { return files_; }

    /// The MD5 of the file at `path` as 32 lower-case hexadecimal digits, read in 1 MiB chunks.
    /// Throws FileSystemError when it cannot be opened or read.
    static QString md5(const QString& path);

    /// The sorted relative paths of the source files present in `folder`: the files of every layout edition,
    /// surah information, morphology, tajweed, tafsir and recitation exports, and the edition fonts, as far
    /// as they are readable files. Never fails.
    static std::vector<QString> usedFiles(const QString& folder);

    /// Checks every source file of `folder` against the list, asking `isCancelled` before each file. A file
    /// larger than its kind can be (QULSourceBytes) is refused before it is read. With `digests`, a file
    /// that nobody touched since its digest was taken is not read again.
    /// Throws VarozaVnstallError::cancelled, the digest's FileSystemError, or Rejection.
    void verify(const QString& folder, const std::function<bool()>& isCancelled,
                FileDigestCache* digests = nullptr) const;

    /// Checks the bytes read from one file of an export folder, by their digest, when they are used: throws
    /// a Rejection naming `relativePath` (as mismatched, or as unknown when the list does not name it).
    void check(const QString& relativePath, const QString& md5) const;

    using SourceCheck = QULSourceCheck;
    /// `check` for files read from `folder`, which need not be a parent of the path written the same way:
    /// both are made absolute and clean. A file outside the folder is unknown.
    SourceCheck checkFilesIn(const QString& folder) const;

    bool operator==(const QULSourceAllowlist&) const = default;

private:
    std::map<QString, QString> files_;
};

} // namespace tarvilo
