#include "design/components/TarviloLabel.h"

#include "design/TarviloTheme.h"

#include <QEvent>

namespace tarvilo {

TarviloLabel::TarviloLabel(const QString& text, TarviloTextStyle style, TarviloColorToken color,
                           QWidget* parent)
    : QLabel(parent), style_(style), color_(color) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setText(text);
    setFont(style_.format().font);
    applyTheme();
}

bool TarviloLabel::event(QEvent* event) {
    if (event->type() == TarviloTheme::changedEventType() || event->type() == QEvent::ParentChange ||
        event->type() == QEvent::Polish) {
        applyTheme();
    }
    return QLabel::event(event);
}

void TarviloLabel::applyTheme() {
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, TarviloTheme::of(this).color(color_));
    setPalette(colors);
}

} // namespace tarvilo
