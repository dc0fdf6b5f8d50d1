#pragma once

#include "platform/SearchableIndex.h"

#include <variant>
#include <vector>

namespace tarvilo::test {

/// A search index that keeps its items in memory, records every call in order, fails when told to and, when
/// told to hold them, keeps completions until the test runs them.
class FakeSearchableIndex : public SearchableIndex {
public:
    struct Deletion {
        QStringList domainIdentifiers;
        bool operator==(const Deletion&) const = default;
    };
    struct Indexing {
        std::vector<SearchableItem> items;
        bool operator==(const Indexing&) const = default;
    };
    using Call = std::variant<Deletion, Indexing>;

    void deleteSearchableItems(const QStringList& domainIdentifiers, Completion completion) override;
    void indexSearchableItems(const std::vector<SearchableItem>& items, Completion completion) override;

    /// Runs the oldest held completion; false when none is held.
    bool completeNext();

    /// The error each kind of call reports; none succeeds (and changes the items).
    std::optional<SearchableIndexError> deletionError;
    std::optional<SearchableIndexError> indexingError;
    /// When set, completions wait for completeNext() instead of running before the call returns.
    bool holdsCompletions = false;

    /// What the application asked the index to call; kept by the maker that made this index.
    SearchableIndexHandlers handlers;

    /// Every call, oldest first.
    std::vector<Call> calls;
    /// The items indexed and not deleted, in the order they were first indexed.
    std::vector<SearchableItem> items;

private:
    void finish(Completion completion, std::optional<SearchableIndexError> error);

    std::vector<std::pair<Completion, std::optional<SearchableIndexError>>> held_;
};

} // namespace tarvilo::test
