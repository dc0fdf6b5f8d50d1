#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

namespace tarvilo {

/// The keyboard-focus ring of a design widget: a 1-point dashed rounded rectangle (dashes 4, gaps 4) in the
/// sage ink of the target's theme, lying `outset` points outside the target's rounded shape (inside it for a
/// negative outset). It lies in `host`, the target's parent unless an ancestor with room around the target is
/// given (a parent that holds its children edge to edge would cut the ring off), kept over what the host
/// holds, so it can draw outside the target's own box; it shows while the target has keyboard focus, never
/// takes the pointer, and goes when the target goes.
class TarviloFocusRing : public QWidget {
    Q_OBJECT
public:
    /// Follows `target`, whose shape is its whole rectangle with corners of `cornerRadius`; `host` is null
    /// (the target's parent) or an ancestor of the target.
    TarviloFocusRing(QWidget& target, qreal outset, qreal cornerRadius, QWidget* host = nullptr);

    /// The ring's path around `targetRect` (in the same coordinates).
    QRectF ringRect(const QRectF& targetRect) const;
    QColor color() const;
    QWidget* target() const { return target_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    /// Watches the target and every widget between it and the host, whose moves move the target in the host.
    void watchPath();
    void follow();
    /// The target's rectangle in the host's coordinates.
    QRect targetGeometry() const;

    QPointer<QWidget> target_;
    /// The ancestor the ring lies in; none: the target's parent, whichever it is.
    QPointer<QWidget> host_;
    std::vector<QPointer<QWidget>> watched_;
    qreal outset_;
    qreal cornerRadius_;
};

} // namespace tarvilo
