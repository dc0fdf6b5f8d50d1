#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tarvilo {

/// Asks which ayah or surah to open when the open-ayah action comes without a reference: a prompt, one line
/// for the reference (capped in length) and the open and cancel buttons. Open is enabled once the line holds
/// more than white space.
class OpenAyahReferenceDialog : public QDialog {
    Q_OBJECT

public:
    explicit OpenAyahReferenceDialog(QWidget* parent = nullptr);

    QLineEdit* referenceField() const { return field_; }
    QPushButton* openButton() const { return open_; }
    QString reference() const;

Q_SIGNALS:
    /// The user chose to open the typed reference.
    void referenceChosen(const QString& reference);

private:
    QLineEdit* field_;
    QPushButton* open_;
};

} // namespace tarvilo
