/*
 * Gives both scroll bars of an area a style sheet made from the theme, and renews it on events
 * that can bring another theme. `apply` creates the styling object, which filters the events of
 * the two bars; `restyle` then builds the sheet for each bar and sets it if it differs.
 */
#include "design/components/TarviloScrollBarStyle.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>

namespace tarvilo {

void TarviloScrollBarStyle::apply(QAbstractScrollArea& area) {
    // The area becomes the QObject parent and deletes the object, so the pointer need not be kept.
    new TarviloScrollBarStyle(area);
}

TarviloScrollBarStyle::TarviloScrollBarStyle(QAbstractScrollArea& area) : QObject(&area), area_(area) {
    area_.horizontalScrollBar()->installEventFilter(this);
    area_.verticalScrollBar()->installEventFilter(this);
    restyle();
}

// `%1` stands twice and one `arg` call fills both. With a breadth of 10 and margins of 2 on each
// side the handle is 6 wide, so its radius of 3 makes the ends half circles.
QString TarviloScrollBarStyle::styleSheet(TarviloTheme theme) {
    const QString handle = theme.color(TarviloColorToken::textMuted).name();
    return QStringLiteral("QScrollBar { background: transparent; border: none; margin: 0; }"
                          "QScrollBar:horizontal { height: %1px; }"
                          "QScrollBar:vertical { width: %1px; }"
                          "QScrollBar::handle { background: %2; border-radius: 3px; margin: 2px; }"
                          "QScrollBar::handle:horizontal { min-width: 32px; }"
                          "QScrollBar::handle:vertical { min-height: 32px; }"
                          "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }"
                          "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }")
        .arg(breadth)
        .arg(handle);
}

bool TarviloScrollBarStyle::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == TarviloTheme::changedEventType() || event->type() == QEvent::ParentChange) {
        restyle();
    }
    return QObject::eventFilter(watched, event);
}

void TarviloScrollBarStyle::restyle() {
    for (QScrollBar* bar : {area_.horizontalScrollBar(), area_.verticalScrollBar()}) {
        const QString sheet = styleSheet(TarviloTheme::of(bar));
        // Setting an equal sheet would repolish the bar for nothing.
        if (bar->styleSheet() != sheet) {
            bar->setStyleSheet(sheet);
        }
    }
}

} // namespace tarvilo
