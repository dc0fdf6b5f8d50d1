#pragma once

#include "platform/SearchableItem.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace tarvilo {

/// Why the desktop's search index refused a change.
struct SearchableIndexError {
    QString message;

    bool operator==(const SearchableIndexError&) const = default;
};

/// What the desktop asks of the application about its indexed items; unset handlers do nothing.
struct SearchableIndexHandlers {
    /// The user picked the item `identifier` in the desktop's search.
    std::function<void(const QString& identifier)> continueItem;
    /// The user asked to go on searching in the application itself.
    std::function<void()> launchSearch;
};

/// The desktop's search index of the application's items. Each change reports its end through its
/// completion, with an error when it failed; the completion may run before the call returns or later, on
/// the GUI thread. Used on the GUI thread.
class SearchableIndex {
public:
    using Completion = std::function<void(const std::optional<SearchableIndexError>& error)>;

    virtual ~SearchableIndex() = default;

    /// Removes every item whose domain is one of `domainIdentifiers`.
    virtual void deleteSearchableItems(const QStringList& domainIdentifiers, Completion completion) = 0;
    /// Adds `items`; an item whose identifier is already indexed replaces it.
    virtual void indexSearchableItems(const std::vector<SearchableItem>& items, Completion completion) = 0;
};

} // namespace tarvilo
