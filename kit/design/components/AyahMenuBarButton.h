#pragma once

#include "design/TarviloTheme.h"

#include <QAbstractButton>
#include <functional>
#include <optional>

namespace tarvilo {

/// One action of the ayah menu bar: its title in the label style on a yellow highlight when primary, in the
/// caption style otherwise, padded 12 by 8; 0.5 opacity when disabled. Clicking runs the action.
class AyahMenuBarButton : public QAbstractButton {
    Q_OBJECT
public:
    struct Scene {
        QSizeF size;
        /// The yellow highlight behind a primary title.
        std::optional<QColor> fill;
        qreal cornerRadius = 0;
        QRectF title;
        QColor titleColor;
        qreal opacity = 1;
    };
    static Scene layout(const QString& title, bool isPrimary, TarviloTheme theme, bool enabled);

    AyahMenuBarButton(const QString& id, const QString& title, bool isPrimary, std::function<void()> action,
                      QWidget* parent = nullptr);

    QString id() const { return id_; }
    QString title() const { return title_; }
    bool isPrimary() const { return isPrimary_; }

    Scene scene() const { return layout(title_, isPrimary_, TarviloTheme::of(this), isEnabled()); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString id_;
    QString title_;
    bool isPrimary_;
};

} // namespace tarvilo
