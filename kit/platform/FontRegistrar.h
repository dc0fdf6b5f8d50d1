#pragma once

#include "platform/FontRegistration.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace tarvilo {

/// Process-wide registration of font files with the text system, counted by key.
///
/// A key is the canonical path of the font file (or another stable name for bytes that have no file). The
/// first registration of a key adds the font to the process; later registrations of the same key only add a
/// reference (and say so through `FontRegistration::alreadyRegistered`), and the font leaves the process
/// when its last reference is dropped. Fonts are registered from their bytes, so replacing or removing the
/// file afterwards does not change what is drawn.
///
/// A font whose family and style, or whose PostScript name, equal those of a font registered under another
/// key is refused: drawing by that name could otherwise pick either file.
class FontRegistrar {
public:
    virtual ~FontRegistrar() = default;

    /// Registers `data` under `key`, or adds a reference when `key` is registered already (`data` is then
    /// not looked at). None when the bytes are not a usable font or clash with another key's font (nothing
    /// is then counted).
    virtual std::optional<FontRegistration> registerFont(const QString& key, const QByteArray& data) = 0;

    /// Drops one reference of `key`; false when `key` is not registered.
    virtual bool unregisterFont(const QString& key) = 0;

    /// The references currently held on `key` (0 when it is not registered).
    virtual int referenceCount(const QString& key) const = 0;

    /// The names of every font family the process can use: installed on the system or registered.
    virtual QStringList families() const = 0;

    /// The font registered here with this PostScript name (`alreadyRegistered` set); none when no registered
    /// font has that name.
    virtual std::optional<FontRegistration> registeredFont(const QString& postScriptName) const = 0;

    /// Registers the file at `path` under its canonical path, reading its bytes unless that key is registered
    /// already; none when the file cannot be read or is refused.
    std::optional<FontRegistration> registerFile(const QString& path);
    /// The same with the file's key worked out already (`fileKey(path)`), so the path is resolved once.
    std::optional<FontRegistration> registerFile(const QString& path, const QString& key);

    /// Drops one reference of the file at `path` (keyed by its canonical path).
    bool unregisterFile(const QString& path);

    /// The key of the file at `path`: its canonical path, or the absolute path when it does not exist.
    static QString fileKey(const QString& path);

    /// The registrar of this process, over the Qt font database.
    static FontRegistrar& shared();

    /// How many fonts have left the process through any registrar so far. Qt hands the place of a font
    /// that leaves to the next font registered, and a thread that still holds engines of the font that left
    /// would draw the new font's texts with its old face: a thread that keeps its font engines from one piece
    /// of work to the next compares this count with the one when its engines were made.
    static quint64 removedFontCount();

protected:
    /// Counts one font leaving the process; called before it leaves.
    static void countRemoval();
};

} // namespace tarvilo
