#pragma once

#include <QPointer>
#include <QWidget>

namespace tarvilo {

/// The keyboard-focus ring of a design widget: a 1-point dashed rounded rectangle (dashes 4, gaps 4) in the
/// sage ink of the target's theme, lying `outset` points outside the target's rounded shape. It is a sibling
/// of its target, kept over it, so it can draw outside the target's own box; it shows while the target has
/// keyboard focus and never takes the pointer.
class TarviloFocusRing : public QWidget {
    Q_OBJECT
public:
    /// Follows `target`, whose shape is its whole rectangle with corners of `cornerRadius`.
    TarviloFocusRing(QWidget& target, qreal outset, qreal cornerRadius);

    /// The ring's path around `targetRect` (in the same coordinates).
    QRectF ringRect(const QRectF& targetRect) const;
    QColor color() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();

    QPointer<QWidget> target_;
    qreal outset_;
    qreal cornerRadius_;
};

} // namespace tarvilo
