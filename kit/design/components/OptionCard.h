#pragma once

#include "design/TarviloTheme.h"
#include "design/components/TarviloFocusRing.h"
#include "design/components/TarviloTextBlock.h"

#include <QAbstractButton>
#include <QPointer>
#include <optional>

namespace tarvilo {

/// The selectable card for one choice out of a few. `wide`: a full-width row with the title (and subtitle)
/// on the leading side and a round selection indicator on the trailing side. `compact`: a centred tile for
/// grids of short choices, its texts wrapping over as many lines as they need. The caller decides the
/// selection; a click only emits `clicked()`. Keyboard focus shows a dashed ring 4 points outside the card.
class OptionCard : public QAbstractButton {
    Q_OBJECT
public:
    enum class Style { wide, compact };

    /// The selection indicator of a `wide` card.
    struct Indicator {
        QRectF circle;
        bool selected = false;
        /// The disc's fill when selected, the ring's colour otherwise.
        QColor color;
        /// The check mark's box and colour when selected.
        QRectF check;
        QColor checkColor;
        qreal ringWidth = 0;
    };

    struct Scene {
        QSizeF size;
        QRectF shape;
        qreal cornerRadius = 0;
        QColor fill;
        QColor border;
        qreal borderWidth = 0;
        QRectF title;
        QColor titleColor;
        std::optional<QRectF> subtitle;
        QColor subtitleColor;
        std::optional<Indicator> indicator;
        /// The focus ring around the shape, while focused.
        std::optional<QRectF> focusRing;
        QColor focusRingColor;
        qreal opacity = 1;
    };

    /// The card `width` wide; lays out `title` (and `subtitle`) in the width their column gets.
    static Scene layout(Style style, qreal width, TarviloTextBlock& title, TarviloTextBlock* subtitle,
                        TarviloTheme theme, bool selected, bool enabled, bool focused,
                        Qt::LayoutDirection direction = Qt::LeftToRight);

    OptionCard(const QString& title, const std::optional<QString>& subtitle, bool isSelected, Style style,
               QWidget* parent = nullptr);
    ~OptionCard() override;

    QString title() const { return title_; }
    std::optional<QString> subtitle() const { return subtitle_; }
    Style style() const { return style_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);

    Scene scene() const;
    /// The focus ring widget (a sibling over the card).
    const TarviloFocusRing* focusRing() const { return ring_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Blocks {
        TarviloTextBlock title;
        std::optional<TarviloTextBlock> subtitle;
    };
    Blocks blocks() const;
    Scene sceneAt(qreal width) const;

    QString title_;
    std::optional<QString> subtitle_;
    bool selected_;
    Style style_;
    QPointer<TarviloFocusRing> ring_;
};

} // namespace tarvilo
