#pragma once

#include "design/TarviloTheme.h"

#include <QCheckBox>
#include <QColor>
#include <QMargins>
#include <QRectF>
#include <optional>

namespace tarvilo {

/// A check box drawn in the colours of its theme: a rounded square on the leading side, filled "sage" with an
/// "on-sage" check mark while checked, a "text-muted" outline on "paper-raised" while not, then the label in
/// "text". A disabled box is drawn at half opacity; keyboard focus shows a dashed "sage-ink" ring around the
/// square. Behaves and reports itself to assistive technologies as any check box.
class TarviloCheckBox : public QCheckBox {
    Q_OBJECT
public:
    static constexpr qreal boxSize = 18;
    static constexpr qreal boxRadius = 4;
    static constexpr qreal outlineWidth = 1.5;
    static constexpr qreal checkSize = 14;
    static constexpr qreal labelGap = 8;
    static constexpr qreal focusOutset = 3;

    struct Scene {
        QRectF box;
        QColor fill;
        QColor outline;
        qreal outlineWidth = 0;
        /// The check mark's box, while checked.
        std::optional<QRectF> check;
        QColor checkColor;
        QRectF label;
        QColor labelColor;
        std::optional<QRectF> focusRing;
        QColor focusRingColor;
        qreal opacity = 1;
    };

    /// The box `size` big within `margins`, its label `labelWidth` wide, in `theme`.
    static Scene layout(const QSizeF& size, const QMargins& margins, qreal labelWidth, TarviloTheme theme,
                        bool checked, bool enabled, bool focused, Qt::LayoutDirection direction);

    explicit TarviloCheckBox(const QString& text, QWidget* parent = nullptr);

    Scene scene() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool hitButton(const QPoint& position) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    qreal labelWidth() const;
};

} // namespace tarvilo
