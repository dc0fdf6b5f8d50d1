#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace tarvilo {

/// Process-wide registration of font files with the text system, counted by key.
///
/// A key is the canonical path of the font file (or another stable name for bytes that have no file). The
/// first registration of a key adds the font to the process; later registrations of the same key only add a
/// reference, and the font leaves the process when its last reference is dropped.
class FontRegistrar {
public:
    virtual ~FontRegistrar() = default;

    /// Registers `data` under `key`, or adds a reference when `key` is registered already. Returns the family
    /// names the font provides, or none when the bytes are not a usable font (nothing is then counted).
    virtual std::optional<QStringList> registerFont(const QString& key, const QByteArray& data) = 0;

    /// Drops one reference of `key`; false when `key` is not registered.
    virtual bool unregisterFont(const QString& key) = 0;

    /// The references currently held on `key` (0 when it is not registered).
    virtual int referenceCount(const QString& key) const = 0;

    /// The names of every font family the process can use: installed on the system or registered.
    virtual QStringList families() const = 0;

    /// Reads the file at `path` and registers it under its canonical path; none when the file cannot be read
    /// or is not a usable font.
    std::optional<QStringList> registerFile(const QString& path);

    /// Drops one reference of the file at `path` (keyed by its canonical path).
    bool unregisterFile(const QString& path);

    /// The key of the file at `path`: its canonical path, or the absolute path when it does not exist.
    static QString fileKey(const QString& path);

    /// The registrar of this process, over the Qt font database.
    static FontRegistrar& shared();
};

} // namespace tarvilo
