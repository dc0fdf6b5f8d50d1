/*
 * Exposes the entries of a SearchResultList as child interfaces that assistive technologies can
 * query, locate on screen and press. Calls for the child count, a child or a child's index first
 * go through refresh, which resets the stored children when the list's generation differs from the
 * remembered one. A child keeps just the list, the generation and its index, and reads the element
 * from the list at each query. Once the generation moves on, an old child is invalid and gives
 * empty answers rather than describing whatever now stands at its index.
 */
#include "search/SearchResultListAccessible.h"

#include "design/components/TarviloAccessibleElement.h"
#include "search/SearchResultList.h"

#include <QAccessible>
#include <QPointer>

namespace tarvilo {

namespace {

using Element = SearchResultList::Element;

/// One element of the list; valid while the list shows the entries it was made from.
class ElementAccessible : public TarviloAccessibleElement {
public:
    ElementAccessible(SearchResultList* list, quint64 generation, std::size_t index)
        : TarviloAccessibleElement(list), list_(list), generation_(generation), index_(index) {}

    // The QPointer turns null when the list is destroyed, so it is tested before the list is asked
    // for its generation or elements.
    bool isValid() const override {
        return list_ && list_->generation() == generation_ && index_ < list_->accessibleElements().size();
    }
    QString text(QAccessible::Text type) const override {
        if (!isValid()) {
            return {};
        }
        switch (type) {
        case QAccessible::Name:
            return element().name;
        case QAccessible::Description:
            return element().description;
        default:
            return {};
        }
    }

    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect local = list_->elementRect(element());
        // Accessible rectangles are in screen coordinates, while the list works in its own.
        return QRect(list_->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::Role role() const override {
        if (!isValid()) {
            return QAccessible::StaticText;
        }
        return element().role == Element::Role::text ? QAccessible::StaticText : QAccessible::Button;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invisible = true;
            return state;
        }
        // Out of the list's view the element does not show.
        const QRect local = list_->elementRect(element());
        // An element that shows in part still counts as visible: in a list 300 high, one spanning
        // 290 to 330 intersects the view, one starting at 310 does not.
        state.invisible = !list_->isVisible() || !local.intersects(list_->rect());
        state.offscreen = state.invisible;
        if (element().role == Element::Role::row) {
            state.selectable = true;
            state.selected = element().isSelected;
        }
        return state;
    }

    QStringList actionNames() const override {
        if (!isValid() || element().role == Element::Role::text) {
            return {};
        }
        return {pressAction()};
    }

    void doAction(const QString& actionName) override {
        // An invalid child and a text offer no actions, so this test also makes sure that
        // element() may be called.
        if (actionNames().contains(actionName)) {
            list_->press(element());
        }
    }

private:
    // Checks nothing itself: call it only after isValid() has returned true.
    const Element& element() const { return list_->accessibleElements()[index_]; }

    QPointer<SearchResultList> list_;
    quint64 generation_;
    std::size_t index_;
};

} // namespace

SearchResultListAccessible::SearchResultListAccessible(SearchResultList* list)
    : QAccessibleWidget(list, QAccessible::List) {}

SearchResultListAccessible::~SearchResultListAccessible() = default;

SearchResultList* SearchResultListAccessible::list() const {
    return static_cast<SearchResultList*>(widget());
}

void SearchResultListAccessible::refresh() const {
    const quint64 generation = list()->generation();
    // The generation alone cannot tell that nothing was built yet, since generation_ starts at 0
    // and the list may report 0 too.
    if (built_ && generation == generation_) {
        return;
    }
    built_ = true;
    generation_ = generation;
    children_.reset(list()->accessibleElements().size());
}

int SearchResultListAccessible::childCount() const {
    refresh();
    return static_cast<int>(children_.size());
}

QAccessibleInterface* SearchResultListAccessible::child(int index) const {
    refresh();
    return children_.child(
        index, [this](std::size_t position) { return new ElementAccessible(list(), generation_, position); });
}

int SearchResultListAccessible::indexOfChild(const QAccessibleInterface* child) const {
    refresh();
    return children_.indexOf(child);
}

// Takes a screen point; the first element containing it wins, and a point between elements gives
// null.
QAccessibleInterface* SearchResultListAccessible::childAt(int x, int y) const {
    const QPoint local = list()->mapFromGlobal(QPoint(x, y));
    const std::vector<SearchResultList::Element>& elements = list()->accessibleElements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (list()->elementRect(elements[i]).contains(local)) {
            return child(static_cast<int>(i));
        }
    }
    return nullptr;
}

} // namespace tarvilo
