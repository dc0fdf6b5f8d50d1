/*
 * Lays out a prompt, a length-capped line and two buttons, and hands the typed text on through a
 * signal. Typing switches the open button on or off, and accepting closes the dialog before the
 * text is emitted, untrimmed.
 */
#include "integrations/OpenAyahReferenceDialog.h"

#include "integrations/ReadingIntents.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvilo {

OpenAyahReferenceDialog::OpenAyahReferenceDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(qtTrId(OpenAyahIntent::titleKey));
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(qtTrId(OpenAyahIntent::referenceDialogKey), this);
    prompt->setTextFormat(Qt::PlainText);
    prompt->setWordWrap(true);
    layout->addWidget(prompt);
    field_ = new QLineEdit(this);
    // This is the limit OpenAyahIntent::perform checks, so a reference typed here is not refused
    // there for its length.
    field_->setMaxLength(static_cast<int>(OpenAyahIntent::maximumReferenceLength));
    field_->setPlaceholderText(qtTrId(OpenAyahIntent::referenceTitleKey));
    field_->setAccessibleName(qtTrId(OpenAyahIntent::referenceTitleKey));
    layout->addWidget(field_);
    auto* buttons = new QDialogButtonBox(this);
    open_ = buttons->addButton(qtTrId("intent.openAyah.open"), QDialogButtonBox::AcceptRole);
    buttons->addButton(qtTrId("intent.cancel"), QDialogButtonBox::RejectRole);
    open_->setDefault(true);
    open_->setEnabled(false);
    layout->addWidget(buttons);
    connect(field_, &QLineEdit::textChanged, this,
            [this](const QString& text) { open_->setEnabled(!text.trimmed().isEmpty()); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // A blank line cannot be accepted by any route, so the signal does not carry an empty
        // reference.
        if (!open_->isEnabled()) {
            return;
        }
        // Under Qt::WA_DeleteOnClose the deletion waits for the event loop, so field_ can still be
        // read after accept().
        accept();
        Q_EMIT referenceChosen(reference());
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setMinimumWidth(380);
}

QString OpenAyahReferenceDialog::reference() const {
    return field_->text();
}

} // namespace tarvilo
