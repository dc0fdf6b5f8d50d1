#pragma once

#include <QAccessible>
#include <functional>
#include <vector>

class QAccessibleInterface;

namespace tarvilo {

/// The accessible interfaces of the children a painted widget draws from its scene (page words, list rows):
/// each made on first use and registered with Qt, all deleted together when the scene they stand for is
/// replaced or the owner goes.
class TarviloAccessibleChildren {
public:
    TarviloAccessibleChildren() = default;
    ~TarviloAccessibleChildren();

    TarviloAccessibleChildren(const TarviloAccessibleChildren&) = delete;
    TarviloAccessibleChildren& operator=(const TarviloAccessibleChildren&) = delete;

    /// Deletes the children made so far and makes room for `count` new ones.
    void reset(std::size_t count);
    std::size_t size() const { return ids_.size(); }

    /// The child at `index`, made by `make` the first time it is asked for; null outside the range.
    QAccessibleInterface* child(int index, const std::function<QAccessibleInterface*(std::size_t)>& make);
    /// The index of a child made here; -1 for any other interface.
    int indexOf(const QAccessibleInterface* child) const;

private:
    void clear();

    std::vector<QAccessible::Id> ids_;
};

} // namespace tarvilo
