#pragma once

#include "design/TarviloTheme.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>
#include <vector>

namespace tarvilo {

class MotionPreference;

/// What the verse-by-verse reader shows while its list is built: four skeleton cards shaped like ayah rows
/// that pulse slowly between full and half opacity (0.9 s each way), and stand still while the desktop asks
/// for reduced motion. One accessible element labelled as loading.
class AyahListPlaceholder : public QWidget {
    Q_OBJECT
public:
    static constexpr int cardCount = 4;
    static constexpr int pulseMilliseconds = 900;
    static constexpr qreal dimOpacity = 0.5;
    static constexpr qreal maximumWidth = 820;
    static constexpr qreal padding = 24;
    static constexpr qreal cardSpacing = 12;

    struct Card {
        QRectF frame;
        QRectF badge;
        /// The two Arabic bars, then the two translation bars.
        std::vector<QRectF> bars;
    };
    struct Scene {
        std::vector<Card> cards;
        QColor paper;
        QColor border;
        QColor cream;
    };
    /// The cards in a placeholder of `size`.
    static Scene layout(const QSizeF& size, TarviloTheme theme);
    /// The leading inset of card `index`'s second Arabic bar: 240 on cards 0 and 2, 144 on cards 1 and 3.
    static qreal secondBarInset(int index);

    explicit AyahListPlaceholder(MotionPreference& motion, QWidget* parent = nullptr);

    Scene scene() const;
    /// The opacity it is drawn at now.
    qreal opacity() const;
    /// The running pulse; null while motion is reduced or the placeholder is hidden.
    QVariantAnimation* pulse() const { return pulse_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;

private:
    void updatePulse();

    QPointer<MotionPreference> motion_;
    QPointer<QVariantAnimation> pulse_;
};

} // namespace tarvilo
