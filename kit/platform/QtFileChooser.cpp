/*
 * Asks the user where to save a PNG or which folder to use, through Qt's own file dialog. Each
 * request builds a dialog on the stack, opens it at the shared start folder, blocks in exec() and
 * returns the first chosen path, or nullopt when cancelled. Nothing is kept between requests but
 * the parent and the labels.
 */
#include "platform/QtFileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>

namespace tarvilo {

QtFileChooser::QtFileChooser(QWidget* parent, Labels labels) : parent_(parent), labels_(std::move(labels)) {}

// writableLocation() may return an empty string or name a folder that was not created, so the path
// is checked on disk.
QString QtFileChooser::startFolder() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

std::optional<QString> QtFileChooser::chooseSaveFile(const QString& suggestedName) {
    QFileDialog dialog(parent_);
    // Set before the other properties: the lookup of the name field below needs Qt's widgets,
    // which a native dialog lacks.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("PNG (*.png)"));
    // Typing "poster" returns "poster.png", while "poster.jpg" keeps its suffix.
    dialog.setDefaultSuffix(QStringLiteral("png"));
    dialog.setDirectory(startFolder());
    dialog.selectFile(suggestedName);
    if (!labels_.saveTitle.isEmpty()) {
        dialog.setWindowTitle(labels_.saveTitle);
        dialog.setAccessibleName(labels_.saveTitle);
    }
    if (!labels_.saveButton.isEmpty()) {
        dialog.setLabelText(QFileDialog::Accept, labels_.saveButton);
    }
    // Qt's own dialog names its name field only through a label; give it a name of its own.
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); name && !labels_.nameField.isEmpty()) {
        name->setAccessibleName(labels_.nameField);
    }
    // constFirst() needs a non-empty list, so an accepted dialog without a selection counts as
    // cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtFileChooser::chooseFolder(const QString& message, const QString& prompt) {
    QFileDialog dialog(parent_);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDirectory(startFolder());
    dialog.setWindowTitle(message);
    dialog.setAccessibleDescription(message);
    dialog.setLabelText(QFileDialog::Accept, prompt);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace tarvilo
