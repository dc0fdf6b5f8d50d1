#pragma once

#include "platform/FileChooser.h"

#include <QPointer>
#include <QWidget>

namespace tarvilo {

/// The panels as Qt's own file dialog (not the desktop's, so its fields are reachable by accessible name),
/// window-modal over `parent`.
class QtFileChooser : public FileChooser {
public:
    /// Localized texts of the save dialog: its title, its name field's accessible name and its confirm
    /// button; empty texts keep Qt's own.
    struct Labels {
        QString saveTitle;
        QString nameField;
        QString saveButton;
    };

    explicit QtFileChooser(QWidget* parent = nullptr, Labels labels = {});

    /// Where both panels open: the user's pictures folder when it exists, else the home folder (never the
    /// folder the program was started from).
    static QString startFolder();

    /// A save dialog filtered to PNG files, with the suffix "png" added to a bare name.
    std::optional<QString> chooseSaveFile(const QString& suggestedName) override;
    std::optional<QString> chooseFolder(const QString& message, const QString& prompt) override;

private:
    QPointer<QWidget> parent_;
    Labels labels_;
};

} // namespace tarvilo
