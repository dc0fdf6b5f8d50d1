#pragma once

#include "design/TarviloTheme.h"
#include "design/components/TarviloTextBlock.h"
#include "design/tokens/TarviloTextStyle.h"

#include <QAbstractButton>
#include <optional>

namespace tarvilo {

/// A choice among a few options, such as one installed translation: its title in a capsule padded 12 points
/// at the sides. The chosen chip is set in the "label" style, "sage-ink" on "sage-soft", and reads as a
/// selected button to assistive technologies; the others in the "caption" style, "text" on their given fill.
/// The title is shown as plain text, word for word; clicks anywhere in the capsule count; a disabled chip is
/// drawn at half opacity. Subclasses draw other capsule buttons by giving their own look.
class TarviloChip : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr qreal horizontalPadding = 12;

    /// How the capsule is drawn.
    struct Look {
        TarviloTextStyle titleStyle = TarviloTextStyle::caption;
        TarviloColorToken title = TarviloColorToken::text;
        TarviloColorToken fill = TarviloColorToken::cream;
        /// A 1-point edge inside the capsule; none without one.
        std::optional<TarviloColorToken> border;
    };

    struct Scene {
        QSizeF size;
        /// The capsule: the background and the hit area.
        QRectF capsule;
        QColor fill;
        std::optional<QColor> border;
        QRectF title;
        QColor titleColor;
        qreal opacity = 1;
    };
    /// The capsule around a title block, `verticalPadding` above and below it.
    static Scene layout(const QSizeF& title, qreal verticalPadding, const Look& look, bool isEnabled,
                        TarviloTheme theme);

    /// `fill` is the capsule of an unchosen chip.
    TarviloChip(const QString& title, qreal verticalPadding, TarviloColorToken fill,
                QWidget* parent = nullptr);

    bool isSelected() const { return selected_; }
    void setSelected(bool selected);

    Scene scene() const;
    QSize sizeHint() const override;

protected:
    /// A capsule button that is no choice: it never reads as selectable.
    struct Plain {};
    TarviloChip(Plain, const QString& title, qreal verticalPadding, TarviloColorToken fill, QWidget* parent);

    /// The look now: chosen or not.
    virtual Look look() const;

    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    TarviloTextBlock titleBlock() const;

    qreal verticalPadding_;
    TarviloColorToken fill_;
    bool selected_ = false;
};

} // namespace tarvilo
