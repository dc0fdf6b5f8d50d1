#pragma once

#include "data/tajweed/TajweedSourceClass.h"
#include "design/TarviloTheme.h"

#include <QColor>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <vector>

namespace tarvilo {

/// The card that names a word's tajweed rules: one row per class, a dot in its group's colour and the rule's
/// name on one line, on a raised rounded card with a border and the pop shadow. It never takes pointer
/// events: the words beneath stay hoverable and clickable.
class TajweedHoverCard : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal rowSpacing = 4;
    static constexpr qreal dotSize = 8;
    static constexpr qreal dotSpacing = 8;
    static constexpr qreal verticalInset = 8;
    static constexpr qreal horizontalInset = 12;
    static constexpr qreal cornerRadius = 6;

    struct Row {
        TajweedSourceClass sourceClass;
        QRectF dot;
        QColor dotColor;
        QRectF label;
        QString text;
    };
    struct Scene {
        QSizeF size;
        QColor fill;
        QColor border;
        QColor textColor;
        std::vector<Row> rows;
    };

    /// The card at its ideal size; rows run from the right edge in a right-to-left `direction`.
    static Scene layout(const std::vector<TajweedSourceClass>& classes,
                        const std::function<QString(TajweedSourceClass)>& ruleName,
                        Qt::LayoutDirection direction, TarviloTheme theme);

    explicit TajweedHoverCard(QWidget* parent = nullptr);

    void setContent(std::vector<TajweedSourceClass> classes,
                    std::function<QString(TajweedSourceClass)> ruleName, Qt::LayoutDirection direction);
    const std::vector<TajweedSourceClass>& classes() const { return classes_; }

    Scene scene() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    std::vector<TajweedSourceClass> classes_;
    std::function<QString(TajweedSourceClass)> ruleName_;
    Qt::LayoutDirection direction_ = Qt::LeftToRight;
};

} // namespace tarvilo
