#pragma once

#include "platform/FileChooser.h"

#include <QStringList>
#include <optional>

namespace tarvilo::test {

/// Panels that answer at once with preset paths and record what they were asked.
class FakeFileChooser : public FileChooser {
public:
    std::optional<QString> chooseSaveFile(const QString& suggestedName) override {
        suggestedNames.append(suggestedName);
        return saveFile;
    }
    std::optional<QString> chooseFolder(const QString& message, const QString& prompt) override {
        folderMessages.append(message);
        folderPrompts.append(prompt);
        return folder;
    }

    /// The answers; none stands for a cancelled panel.
    std::optional<QString> saveFile;
    std::optional<QString> folder;

    QStringList suggestedNames;
    QStringList folderMessages;
    QStringList folderPrompts;
};

} // namespace tarvilo::test
