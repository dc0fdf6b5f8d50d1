/*
 * Draws one background choice as a rounded swatch and keeps its selected flag. The static scene()
 * turns a background, a selection and a theme into colours and a border width, so the look can be
 * worked out without a widget; the member scene() feeds it the widget's own state, and
 * paintEvent() draws the result. No colour is cached: a change of selection or theme only asks for
 * a repaint, which reads the state again.
 */
#include "share/PosterSwatchButton.h"

#include "design/components/TarviloShapePainter.h"
#include "design/tokens/TarviloTextStyle.h"

#include <QAccessible>
#include <QPainter>

namespace tarvilo {

PosterSwatchButton::Scene PosterSwatchButton::scene(PosterBackground background, bool selected, TarviloTheme theme) {
    Scene scene;
    scene.fill = TarviloTheme::light.color(background.token());
    scene.labelColor = theme.color(TarviloColorToken::onSage);
    scene.border = theme.color(selected ? TarviloColorToken::text : TarviloColorToken::border);
    scene.borderWidth = selected ? 2 : 1;
    return scene;
}

PosterSwatchButton::PosterSwatchButton(PosterBackground background, QWidget* parent)
    : QAbstractButton(parent), background_(background) {
    const QString key = QStringLiteral("poster.color.") + background.rawValue();
    setText(qtTrId(key.toUtf8().constData()));
    setAccessibleName(text());
    // A click therefore only emits clicked(); the selected flag changes through setSelected()
    // alone.
    setCheckable(false);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFont(TarviloTextStyle(TarviloTextStyle::label).font());
}

void PosterSwatchButton::setSelected(bool selected) {
    if (selected == selected_) {
        return;
    }
    selected_ = selected;
    QAccessible::State state;
    // The state in this event says which states changed, not their new values, so `selected` is
    // true for a deselection as well.
    state.selected = true;
    QAccessibleStateChangeEvent change(this, state);
    QAccessible::updateAccessibility(&change);
    update();
}

PosterSwatchButton::Scene PosterSwatchButton::scene() const {
    return scene(background_, selected_, TarviloTheme::of(this));
}

QSize PosterSwatchButton::sizeHint() const {
    return {80, height};
}

void PosterSwatchButton::paintEvent(QPaintEvent*) {
    const Scene look = scene();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape(0, 0, width(), height);
    TarviloShapePainter::fill(painter, shape, radius, look.fill);
    TarviloShapePainter::strokeInside(painter, shape, radius, look.border, look.borderWidth);
    painter.setPen(look.labelColor);
    painter.drawText(shape, Qt::AlignCenter, text());
}

bool PosterSwatchButton::event(QEvent* event) {
    if (event->type() == TarviloTheme::changedEventType()) {
        update();
    }
    return QAbstractButton::event(event);
}

} // namespace tarvilo
