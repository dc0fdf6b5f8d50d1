#pragma once

#include "reader/navigation/TableOfContents.h"

#include <QtGlobal>
#include <set>
#include <vector>

namespace tarvilo {

/// How far the current khatam has come, juz by juz: of each juz of the active edition, how many pages are
/// read. A plain value computed from the table of contents' juz and the set of read pages.
class KhatamProgress {
public:
    enum class State { done, inProgress, notStarted };

    struct Juz {
        qint64 number = 0;
        qint64 startPage = 0;
        /// Inclusive.
        qint64 endPage = 0;
        /// How many read pages lie in `startPage` ... `endPage`.
        qint64 readPages = 0;
        qint64 totalPages = 0;

        /// done when every page is read, notStarted when none is, inProgress otherwise.
        State state() const;
        bool operator==(const Juz&) const = default;
    };

    KhatamProgress() = default;
    /// One entry per juz of `contents`, in its order. A page shared by two juz counts for both.
    KhatamProgress(const TableOfContents& contents, const std::set<qint64>& readPages);

    const std::vector<Juz>& juz() const { return juz_; }
    /// The juz whose state is done.
    qint64 completedJuzCount() const;
    /// True when there is at least one juz and every juz is done.
    bool isComplete() const;

    bool operator==(const KhatamProgress&) const = default;

private:
    std::vector<Juz> juz_;
};

} // namespace tarvilo
