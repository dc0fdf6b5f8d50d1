#pragma once

#include "design/TarviloTheme.h"
#include "design/components/TarviloButtonKind.h"

#include <QAbstractButton>
#include <QColor>
#include <QRectF>
#include <optional>

namespace tarvilo {

/// The full-width text button: a 52-point pill in the colours of its kind with the title centred in the
/// body-strong style. It takes the whole width its container offers, draws itself at 0.85 opacity while
/// pressed and 0.5 when disabled (disabled wins), and reports clicks with `clicked()`.
class TarviloButton : public QAbstractButton {
    Q_OBJECT
public:
    /// The look of a button of a given size and state.
    struct Scene {
        QRectF shape;
        qreal cornerRadius = 0;
        QColor fill;
        QColor text;
        /// A 1-point line along the inside of the shape, for `secondary` only.
        std::optional<QColor> border;
        /// The title's box: the shape less 24 points on each side.
        QRectF label;
        qreal opacity = 1;
    };
    static Scene scene(const QSizeF& size, TarviloButtonKind kind, TarviloTheme theme, bool enabled,
                       bool pressed);

    TarviloButton(const QString& title, TarviloButtonKind kind, QWidget* parent = nullptr);

    QString title() const { return title_; }
    void setTitle(const QString& title);
    TarviloButtonKind kind() const { return kind_; }
    void setKind(TarviloButtonKind kind);

    /// The button's look now.
    Scene scene() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    QString title_;
    TarviloButtonKind kind_;
};

} // namespace tarvilo
