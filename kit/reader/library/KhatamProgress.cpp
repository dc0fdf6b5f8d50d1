#include "reader/library/KhatamProgress.h"

#include <algorithm>

namespace tarvilo {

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
                           std::max<qint64>(entry.endPage - entry.startPage + 1, 0)});
    }
}

qint64 KhatamProgress::completedJuzCount() const {
    return std::count_if(juz_.begin(), juz_.end(), [](const Juz& juz) { return juz.state() == State::done; });
}

bool KhatamProgress::isComplete() const {
    return !juz_.empty() && completedJuzCount() == static_cast<qint64>(juz_.size());
}

} // namespace tarvilo
