#pragma once

#include "design/TarviloTheme.h"

#include <QWidget>
#include <optional>

namespace tarvilo {

/// The short rule between a translation and its footnotes: 48 by 1 points in the border colour, with 4
/// points above and below. It follows its widget theme unless made with a fixed theme.
class FootnoteDivider : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal ruleWidth = 48;
    static constexpr qreal ruleHeight = 1;
    static constexpr qreal padding = 4;

    explicit FootnoteDivider(std::optional<TarviloTheme> theme = std::nullopt, QWidget* parent = nullptr);

    /// The rule's colour: the border token of the fixed theme, else of the widget's theme.
    QColor color() const;
    /// The rule inside the widget, at its leading edge.
    QRectF ruleRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<TarviloTheme> fixedTheme_;
};

} // namespace tarvilo
