/*
 * A word-wrapping label that keeps a colour token instead of a fixed colour and resolves it again
 * on theme changes, reparenting and polishing.
 */
#include "data/DataPanelLabel.h"

#include "design/TarviloTheme.h"

#include <QEvent>

namespace tarvilo {

DataPanelLabel::DataPanelLabel(const QString& text, TarviloTextStyle style, TarviloColorToken color,
                               QWidget* parent)
    : QLabel(parent), style_(style), color_(color) {
    // Markup in the text is shown literally instead of being interpreted.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setText(text);
    setFont(style_.format().font);
    applyTheme();
}

bool DataPanelLabel::event(QEvent* event) {
    if (event->type() == TarviloTheme::changedEventType() || event->type() == QEvent::ParentChange ||
        event->type() == QEvent::Polish) {
        applyTheme();
    }
    return QLabel::event(event);
}

void DataPanelLabel::applyTheme() {
    // Changing a copy of the current palette leaves its other roles as they were.
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, TarviloTheme::of(this).color(color_));
    setPalette(colors);
}

} // namespace tarvilo
