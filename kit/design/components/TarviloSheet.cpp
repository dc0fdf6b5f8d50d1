#include "design/components/TarviloSheet.h"

#include "design/TarviloTheme.h"

#include <QVBoxLayout>

namespace tarvilo {

TarviloSheet::TarviloSheet(QWidget* window, QSize size, std::function<void()> onClose)
    : QDialog(window ? window->window() : nullptr), onClose_(std::move(onClose)) {
    setWindowModality(Qt::WindowModal);
    setModal(false);
    setSizeGripEnabled(false);
    setFixedSize(size);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    applyTheme();
}

void TarviloSheet::setContent(QWidget* content) {
    delete content_;
    content_ = content;
    if (content_) {
        layout()->addWidget(content_);
    }
}

void TarviloSheet::dismiss() {
    onClose_ = nullptr;
    hide();
    deleteLater();
}

void TarviloSheet::reject() {
    // The owner decides whether the sheet goes; a copy keeps the callable alive while it runs.
    if (const std::function<void()> onClose = onClose_) {
        onClose();
    }
}

bool TarviloSheet::event(QEvent* event) {
    if (event->type() == TarviloTheme::changedEventType()) {
        applyTheme();
    }
    return QDialog::event(event);
}

void TarviloSheet::applyTheme() {
    // The theme comes from the window; a dialog takes no palette from its parent, so it sets its own.
    const TarviloTheme theme = TarviloTheme::of(this);
    setPalette(theme.palette());
    QPalette colors = palette();
    colors.setColor(QPalette::Window, theme.color(TarviloColorToken::paper));
    setPalette(colors);
    setAutoFillBackground(true);
}

} // namespace tarvilo
