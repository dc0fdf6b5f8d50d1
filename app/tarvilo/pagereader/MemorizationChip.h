#pragma once

#include "design/components/TarviloTextBlock.h"

#include <QAbstractButton>
#include <optional>

namespace tarvilo {

/// A chip of the memorization bar: a filled "sage-soft" chip with a title and an optional symbol, an
/// outlined chip (the hint toggle while off), or the bare close symbol. Drawn at half opacity while disabled.
class MemorizationChip : public QAbstractButton {
    Q_OBJECT
public:
    enum class Look { filled, outlined, close };

    static constexpr qreal symbolSize = 12;
    static constexpr qreal spacing = 4;
    static constexpr qreal horizontalPadding = 8;
    static constexpr qreal verticalPadding = 4;
    static constexpr qreal cornerRadius = 6;
    static constexpr qreal closeWidth = 36;
    static constexpr qreal closeHeight = 32;

    struct Scene {
        QSizeF size;
        QRectF shape;
        std::optional<QColor> fill;
        std::optional<QColor> border;
        std::optional<QRectF> symbol;
        QRectF title;
        QColor foreground;
        qreal opacity = 1;
    };

    MemorizationChip(Look look, const QString& title, const QString& systemImage, QWidget* parent = nullptr);

    Look look() const { return look_; }
    void setLook(Look look, const QString& systemImage);
    QString systemImage() const { return systemImage_; }
    Scene scene() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TarviloTextBlock titleBlock() const;

    Look look_;
    QString systemImage_;
};

} // namespace tarvilo
