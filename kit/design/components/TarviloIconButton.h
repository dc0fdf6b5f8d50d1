#pragma once

#include "design/TarviloTheme.h"

#include <QAbstractButton>
#include <QColor>
#include <QRectF>
#include <optional>

namespace tarvilo {

/// The small icon-only button of tool rows: a 36 by 32 frame with the named symbol centred in the muted
/// text colour, a soft fill while pressed, 0.5 opacity when disabled. Clicks anywhere in the frame count;
/// `accessibilityLabel` is its accessible name, word for word.
class TarviloIconButton : public QAbstractButton {
    Q_OBJECT
public:
    struct Scene {
        QRectF frame;
        qreal cornerRadius = 0;
        /// The fill behind the symbol, only while pressed.
        std::optional<QColor> fill;
        QRectF symbol;
        QColor symbolColor;
        qreal opacity = 1;
    };
    static Scene scene(TarviloTheme theme, bool enabled, bool pressed);

    TarviloIconButton(const QString& systemImage, const QString& accessibilityLabel,
                      QWidget* parent = nullptr);

    QString systemImage() const { return systemImage_; }
    void setSystemImage(const QString& systemImage);

    Scene scene() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString systemImage_;
};

} // namespace tarvilo
