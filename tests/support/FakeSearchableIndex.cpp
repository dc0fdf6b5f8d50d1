/*
 * Applies deletions and additions to an in-memory list and reports through completions. Each call
 * is logged, changes the items unless its error is set, and ends in finish, which runs the
 * completion at once or queues it for completeNext. Holding delays only the completion: the items
 * have already changed.
 */
#include "support/FakeSearchableIndex.h"

#include <algorithm>

namespace tarvilo::test {

void FakeSearchableIndex::deleteSearchableItems(const QStringList& domainIdentifiers, Completion completion) {
    calls.emplace_back(Deletion{domainIdentifiers});
    if (!deletionError) {
        std::erase_if(items, [&](const SearchableItem& item) {
            return domainIdentifiers.contains(item.domainIdentifier);
        });
    }
    finish(std::move(completion), deletionError);
}

void FakeSearchableIndex::indexSearchableItems(const std::vector<SearchableItem>& added,
                                               Completion completion) {
    calls.emplace_back(Indexing{added});
    if (!indexingError) {
        for (const SearchableItem& item : added) {
            const auto existing = std::find_if(items.begin(), items.end(), [&](const SearchableItem& kept) {
                return kept.uniqueIdentifier == item.uniqueIdentifier;
            });
            // Replacing in place keeps the item's position, and a repeated identifier within one
            // batch ends with the last item.
            if (existing != items.end()) {
                *existing = item;
            } else {
                items.push_back(item);
            }
        }
    }
    finish(std::move(completion), indexingError);
}

bool FakeSearchableIndex::completeNext() {
    if (held_.empty()) {
        return false;
    }
    // The entry leaves the queue before its completion runs, because that completion may call the
    // index again and append to the queue.
    auto [completion, error] = std::move(held_.front());
    held_.erase(held_.begin());
    if (completion) {
        completion(error);
    }
    return true;
}

void FakeSearchableIndex::finish(Completion completion, std::optional<SearchableIndexError> error) {
    if (holdsCompletions) {
        held_.emplace_back(std::move(completion), std::move(error));
    } else if (completion) {
        completion(error);
    }
}

} // namespace tarvilo::test
