#pragma once

#include "reader/navigation/PageTurnDirection.h"

#include <QAbstractButton>
#include <QColor>
#include <QRectF>
#include <optional>

namespace tarvilo {

/// One chevron button in an 80-point strip at an edge of the reading area: the left strip turns to the next
/// page, the right one to the previous page. Faint until the pointer is over its strip; in focus mode the
/// reader forces it shown or hidden instead. Invisible and disabled when there is no page that way.
class PageTurnEdge : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr qreal stripWidth = 80;
    static constexpr qreal chevronFrame = 56;
    static constexpr qreal chevronSize = 22;

    struct Scene {
        QRectF chevron;
        QString symbol;
        QColor color;
        qreal opacity = 0;
    };

    /// The chevron's opacity: 0 when disabled; else the forced visibility (1 or 0) when given; else 1 while
    /// hovered and 0.5 otherwise.
    static qreal opacity(bool isEnabled, std::optional<bool> forcedVisible, bool isHovering);

    PageTurnEdge(PageTurnDirection direction, QWidget* parent = nullptr);

    PageTurnDirection direction() const { return direction_; }
    void setForcedVisible(std::optional<bool> forcedVisible);
    std::optional<bool> forcedVisible() const { return forcedVisible_; }
    bool isHovering() const { return hovering_; }

    Scene scene() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    PageTurnDirection direction_;
    std::optional<bool> forcedVisible_;
    bool hovering_ = false;
};

} // namespace tarvilo
