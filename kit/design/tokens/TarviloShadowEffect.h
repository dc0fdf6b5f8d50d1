#pragma once

#include <QGraphicsDropShadowEffect>

namespace tarvilo {

/// The graphics effect of a shadowed surface (`TarviloShadow::applyTo`): the drop shadow, and the surface
/// with its shadow drawn together at an opacity. A shadowed surface that fades in or out fades through the
/// effect it carries anyway: a second effect over it would nest effects, which Qt does not draw. Below full
/// opacity each drawing goes through a layer of the effect's size.
class TarviloShadowEffect : public QGraphicsDropShadowEffect {
    Q_OBJECT

public:
    explicit TarviloShadowEffect(QObject* parent = nullptr);

    /// 1 (the default) draws the surface as it is, 0 draws nothing.
    qreal opacity() const { return opacity_; }
    void setOpacity(qreal opacity);

protected:
    void draw(QPainter* painter) override;

private:
    qreal opacity_ = 1;
};

} // namespace tarvilo
