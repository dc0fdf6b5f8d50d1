#pragma once

#include "design/TarviloTheme.h"

#include <QAbstractButton>
#include <QColor>
#include <QRectF>

namespace tarvilo {

/// An on/off switch: a rounded track with a round knob that sits on the trailing side while on. The track is
/// tinted "sage" while on and "border" while off; a disabled switch is drawn at half opacity and ignores
/// clicks. Toggling by click or Space emits `toggled(bool)`; `setChecked` from code does too, as for any
/// checkable button, so callers that only reflect a value block signals or compare first.
class TarviloSwitch : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr qreal trackWidth = 40;
    static constexpr qreal trackHeight = 24;
    static constexpr qreal knobInset = 2;

    struct Scene {
        QRectF track;
        QColor trackColor;
        QRectF knob;
        QColor knobColor;
        qreal opacity = 1;
    };
    static Scene scene(TarviloTheme theme, bool on, bool enabled, Qt::LayoutDirection direction);

    explicit TarviloSwitch(const QString& accessibilityLabel, QWidget* parent = nullptr);

    Scene scene() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tarvilo
