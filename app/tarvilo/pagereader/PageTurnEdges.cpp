/*
 * Forwards clicks on either strip to onTurn with that strip's direction; the owner drives
 * placement, enabling and stacking through setArea, apply and raise.
 */
#include "pagereader/PageTurnEdges.h"

#include "pagereader/PageTurnEdge.h"

namespace tarvilo {

PageTurnEdges::PageTurnEdges(QWidget& parent) : QObject(&parent) {
    next_ = new PageTurnEdge(PageTurnDirection::next, &parent);
    previous_ = new PageTurnEdge(PageTurnDirection::previous, &parent);
    for (PageTurnEdge* edge : {next_.data(), previous_.data()}) {
        // onTurn is read at each click, so it may be set after construction; while empty, clicks
        // do nothing.
        connect(edge, &PageTurnEdge::clicked, this, [this, edge] {
            if (onTurn) {
                onTurn(edge->direction());
            }
        });
    }
}

PageTurnEdges::~PageTurnEdges() = default;

PageTurnEdge* PageTurnEdges::next() const {
    return next_;
}

PageTurnEdge* PageTurnEdges::previous() const {
    return previous_;
}

void PageTurnEdges::setArea(const QRect& area) {
    const int strip = static_cast<int>(PageTurnEdge::stripWidth);
    next_->setGeometry(area.left(), area.top(), strip, area.height());
    // QRect::right() is left + width - 1, hence the + 1: for left 0, width 800 and a strip of 40,
    // x is 799 + 1 - 40 = 760.
    previous_->setGeometry(area.right() + 1 - strip, area.top(), strip, area.height());
}

void PageTurnEdges::apply(bool canTurnNext, bool canTurnPrevious, std::optional<FocusReveal> focusReveal) {
    next_->setEnabled(canTurnNext);
    previous_->setEnabled(canTurnPrevious);
    // Without focusReveal, nullopt clears any visibility forced earlier.
    next_->setForcedVisible(focusReveal ? std::optional<bool>(focusReveal->next) : std::nullopt);
    previous_->setForcedVisible(focusReveal ? std::optional<bool>(focusReveal->previous) : std::nullopt);
}

void PageTurnEdges::raise() {
    next_->raise();
    previous_->raise();
}

} // namespace tarvilo
