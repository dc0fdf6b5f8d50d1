#pragma once

#include "design/TarviloTheme.h"
#include "design/components/TarviloTextBlock.h"

#include <QAbstractButton>

namespace tarvilo {

/// A choice among a few options, such as one installed translation: its title in a capsule. The chosen chip
/// is set in the "label" style, "sage-ink" on "sage-soft", and reads as a selected button to assistive
/// technologies; the others in the "caption" style, "text" on their given fill. The title is shown as plain
/// text, word for word; clicks anywhere in the capsule count.
class TarviloChip : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr qreal horizontalPadding = 12;

    struct Scene {
        QSizeF size;
        /// The capsule: the background and the hit area.
        QRectF capsule;
        QColor fill;
        QRectF title;
        QColor titleColor;
    };
    /// The chip around a title block, `verticalPadding` above and below it.
    static Scene layout(const QSizeF& title, qreal verticalPadding, bool isSelected, TarviloColorToken fill,
                        TarviloTheme theme);

    /// `fill` is the capsule of an unchosen chip.
    TarviloChip(const QString& title, qreal verticalPadding, TarviloColorToken fill,
                QWidget* parent = nullptr);

    bool isSelected() const { return selected_; }
    void setSelected(bool selected);

    Scene scene() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    TarviloTextBlock titleBlock() const;

    qreal verticalPadding_;
    TarviloColorToken fill_;
    bool selected_ = false;
};

} // namespace tarvilo
