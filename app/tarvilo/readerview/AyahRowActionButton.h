#pragma once

#include "design/TarviloTheme.h"
#include "design/components/TarviloTextBlock.h"

#include <QAbstractButton>
#include <optional>

namespace tarvilo {

/// One action of an ayah row's action row: its title in a capsule padded 12 by 6. The prominent one (share)
/// is set in the "label" style, "on-yellow" on "yellow"; the others in the "caption" style, "text" on
/// "paper-raised" with a 1-point "border" edge. A disabled button is drawn at half opacity.
class AyahRowActionButton : public QAbstractButton {
    Q_OBJECT
public:
    struct Scene {
        QSizeF size;
        QRectF capsule;
        QColor fill;
        /// None for the prominent button.
        std::optional<QColor> border;
        QRectF title;
        QColor titleColor;
        qreal opacity = 1;
    };
    static Scene layout(const QSizeF& title, bool isProminent, bool isEnabled, TarviloTheme theme);

    AyahRowActionButton(const QString& id, const QString& title, bool isProminent, QWidget* parent = nullptr);

    /// The action's raw value.
    const QString& id() const { return id_; }
    bool isProminent() const { return prominent_; }
    void setTitle(const QString& title);

    Scene scene() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    TarviloTextBlock titleBlock() const;

    QString id_;
    bool prominent_;
};

} // namespace tarvilo
