/*
 * Keeps a label's alignment and text colour in step with the layout direction and the theme around
 * it. The alignment as given is stored, and QLabel receives an absolute one worked out from it;
 * each direction change starts again from the stored value, so flipping back and forth loses
 * nothing. The colour is looked up again on events that can bring another theme.
 */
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
    applyAlignment();
    applyTheme();
}

void TarviloLabel::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    applyAlignment();
}

Qt::Alignment TarviloLabel::visualAlignment(Qt::Alignment alignment, Qt::LayoutDirection direction) {
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    // Leading is left and trailing right in Qt's flags; only those two, without the absolute flag, follow
    // the layout. A plain-text label would otherwise take them in the direction of its text.
    if ((horizontal & Qt::AlignAbsolute) || !(horizontal & (Qt::AlignLeading | Qt::AlignTrailing))) {
        return alignment;
    }
    const bool leading = horizontal & Qt::AlignLeading;
    // Left when edge and direction agree: leading in left-to-right is true == true, so left;
    // leading in right-to-left is true == false, so right; trailing in right-to-left is false ==
    // false, so left.
    const bool left = leading == (direction != Qt::RightToLeft);
    return (alignment & ~Qt::AlignHorizontal_Mask) | (left ? Qt::AlignLeft : Qt::AlignRight) |
           Qt::AlignAbsolute;
}

void TarviloLabel::applyAlignment() {
    // The base class is named on purpose: this class's own `setAlignment` would overwrite the
    // given alignment and call back here without end.
    QLabel::setAlignment(visualAlignment(alignment_, layoutDirection()));
}

bool TarviloLabel::event(QEvent* event) {
    if (event->type() == TarviloTheme::changedEventType() || event->type() == QEvent::ParentChange ||
        event->type() == QEvent::Polish) {
        applyTheme();
    }
    if (event->type() == QEvent::LayoutDirectionChange) {
        applyAlignment();
    }
    return QLabel::event(event);
}

void TarviloLabel::applyTheme() {
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, TarviloTheme::of(this).color(color_));
    setPalette(colors);
}

} // namespace tarvilo
