#pragma once

#include "design/TarviloTheme.h"
#include "design/components/TarviloTextBlock.h"

#include <QAbstractButton>
#include <QVariantAnimation>

namespace tarvilo {

/// The small capsule in the top right corner of the page reader that leaves focus mode. It shows itself
/// while the pointer is in the exit zone or while it holds the keyboard focus, and keeps its place in the
/// layout while hidden.
class FocusExitButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr qreal height = 30;
    static constexpr qreal innerPadding = 12;
    /// Distance from the reader's top and right edges.
    static constexpr qreal outerPadding = 12;
    static constexpr int fadeMilliseconds = 200;

    struct Scene {
        QSizeF size;
        QRectF capsule;
        QColor fill;
        QColor border;
        QRectF label;
        QColor labelColor;
        qreal opacity = 0;
    };
    Scene scene() const;

    explicit FocusExitButton(QWidget* parent = nullptr);

    void setRevealed(bool revealed);
    bool isRevealed() const { return revealed_; }
    void setReduceMotion(bool reduceMotion) { reduceMotion_ = reduceMotion; }
    /// Revealed or holding the keyboard focus.
    bool isShown() const { return revealed_ || hasFocus(); }
    qreal opacity() const { return opacity_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TarviloTextBlock labelBlock() const;
    void fade();

    bool revealed_ = false;
    bool reduceMotion_ = false;
    qreal opacity_ = 0;
    QVariantAnimation animation_;
};

} // namespace tarvilo
