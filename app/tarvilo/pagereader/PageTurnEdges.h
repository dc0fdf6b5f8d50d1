#pragma once

#include "reader/focus/FocusReveal.h"
#include "reader/navigation/PageTurnDirection.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>
#include <optional>

namespace tarvilo {

class PageTurnEdge;

/// The two chevron strips at the edges of the reading area, laid out left to right whatever the interface
/// language: the next-page strip on the left, the previous-page strip on the right. Between them nothing
/// takes the pointer, so clicks there reach the page.
class PageTurnEdges : public QObject {
    Q_OBJECT
public:
    /// Makes the two strips as children of `parent`.
    explicit PageTurnEdges(QWidget& parent);
    ~PageTurnEdges() override;

    std::function<void(PageTurnDirection)> onTurn;

    /// Places the strips at the left and right edges of `area`.
    void setArea(const QRect& area);
    /// `focusReveal` is given only in focus mode; it then decides each strip's visibility.
    void apply(bool canTurnNext, bool canTurnPrevious, std::optional<FocusReveal> focusReveal);
    void raise();

    PageTurnEdge* next() const;
    PageTurnEdge* previous() const;

private:
    QPointer<PageTurnEdge> next_;
    QPointer<PageTurnEdge> previous_;
};

} // namespace tarvilo
