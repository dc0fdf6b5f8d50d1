#pragma once

#include "design/components/TarviloAccessibleChildren.h"

#include <QAccessibleWidget>
#include <vector>

namespace tarvilo {

class SearchResultList;

/// The accessible face of the search panel's result list: a list whose children are its entries as the list
/// names them (`SearchResultList::accessibleElements`): rows as buttons that are selectable and report the
/// selected state, the root detail's back button as a button, and titles, captions and notices as static
/// texts. A child scrolled out of view is invisible. Children are made anew whenever the list's entries or
/// selection change.
class SearchResultListAccessible : public QAccessibleWidget {
public:
    explicit SearchResultListAccessible(SearchResultList* list);
    ~SearchResultListAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    void refresh() const;
    SearchResultList* list() const;

    mutable quint64 generation_ = 0;
    mutable bool built_ = false;
    mutable TarviloAccessibleChildren children_;
};

} // namespace tarvilo
