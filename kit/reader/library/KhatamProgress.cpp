#include "reader/library/KhatamProgress.h"

#include <algorithm>
#include <limits>

namespace tarvilo {

namespace {

/// `endPage` − `startPage` + 1 for a juz, 0 when it ends before it starts: pages read from a damaged or
/// planted database may lie anywhere in the 64-bit range, so the span saturates rather than overflows.
qint64 pageSpan(qint64 startPage, qint64 endPage) {
    if (endPage < startPage) {
        return 0;
    }
    const quint64 span = static_cast<quint64>(endPage) - static_cast<quint64>(startPage);
    constexpr auto most = static_cast<quint64>(std::numeric_limits<qint64>::max());
    return span >= most ? std::numeric_limits<qint64>::max() : static_cast<qint64>(span) + 1;
}

} // namespace

KhatamProgress::State KhatamProgress::Juz::state() const {
    if (readPages >= totalPages) {
        return State::done;
    }
    return readPages < 1 ? State::notStarted : State::inProgress;
}

KhatamProgress::KhatamProgress(const TableOfContents& contents, const std::set<qint64>& readPages) {
    juz_.reserve(contents.juz().size());
    for (const TableOfContents::JuzEntry& entry : contents.juz()) {
        // The set is ordered, so the pages of the range are one run of it.
        const auto first = readPages.lower_bound(entry.startPage);
        const auto last = readPages.upper_bound(entry.endPage);
        const qint64 read = entry.endPage < entry.startPage ? 0 : std::distance(first, last);
        juz_.push_back(Juz{entry.number, entry.startPage, entry.endPage, read,
                           pageSpan(entry.startPage, entry.endPage)});
    }
}

qint64 KhatamProgress::completedJuzCount() const {
    return std::count_if(juz_.begin(), juz_.end(), [](const Juz& juz) { return juz.state() == State::done; });
}

bool KhatamProgress::isComplete() const {
    return !juz_.empty() && completedJuzCount() == static_cast<qint64>(juz_.size());
}

} // namespace tarvilo
