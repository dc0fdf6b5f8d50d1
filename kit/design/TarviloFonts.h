#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tarvilo {

class FontRegistrar;

/// The interface and logo fonts shipped in the design library's resources, and their registration with the
/// process's fonts.
class TarviloFonts {
public:
    /// The resource folder of the shipped fonts.
    static constexpr const char* directory = ":/tarvilo/design/fonts";

    /// `directory` when it exists, else none.
    static std::optional<QString> directoryPath();
    /// The font files of `directoryPath()` to register (see `fontPaths(const QString&)`).
    static QStringList fontPaths();
    /// The direct entries of `folder` whose extension is "ttf" or "otf" in any case, sorted by file name
    /// comparing character codes (upper case before lower case); empty when the folder cannot be listed.
    static QStringList fontPaths(const QString& folder);

    /// Registers every file of `paths` with `registrar`: true unless one was rejected (a file registered
    /// already only gains a reference and counts as registered).
    static bool registerFonts(FontRegistrar& registrar, const QStringList& paths);

    /// Makes sure the shipped fonts are registered with the process's registrar: the first call registers
    /// them, every later call returns the first outcome without registering again. Needs the
    /// QGuiApplication to exist.
    static bool registerAll();
};

} // namespace tarvilo
