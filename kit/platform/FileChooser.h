#pragma once

#include <QString>
#include <optional>

namespace tarvilo {

/// The save and folder panels. Both run modally on the GUI thread; none means the user cancelled.
class FileChooser {
public:
    virtual ~FileChooser() = default;

    /// Asks where to save one PNG file, the name field preset to `suggestedName`; folders can be created.
    virtual std::optional<QString> chooseSaveFile(const QString& suggestedName) = 0;
    /// Asks for one folder (no files), showing `message` and `prompt` on its confirm button; folders can be
    /// created.
    virtual std::optional<QString> chooseFolder(const QString& message, const QString& prompt) = 0;
};

} // namespace tarvilo
