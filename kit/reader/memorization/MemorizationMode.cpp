/*
 * Tracks which ayah lines of the pages on screen are covered and which have been uncovered, and
 * turns that into per-page covers for drawing. Page contents enter through setVisible(), which
 * flattens them into one ordered line list; finding the next line, counting and two of the three
 * cover builders walk that list and look each line up in the revealed map. Reveals are keyed by
 * page and line number, so they survive a rebuild of the list while their page stays on screen.
 * The active flag gates revealing and covers, not the list.
 */
#include "reader/memorization/MemorizationMode.h"

#include "reader/mushaf/MushafPageContent.h"

#include <algorithm>

namespace tarvilo {

MemorizationMode::MemorizationMode(QObject* parent) : QObject(parent) {}

void MemorizationMode::setShowsFirstWordHint(bool shows) {
    if (showsFirstWordHint_ == shows) {
        return;
    }
    showsFirstWordHint_ = shows;
    Q_EMIT showsFirstWordHintChanged();
}

void MemorizationMode::setActive(bool active) {
    if (active_ == active) {
        return;
    }
    active_ = active;
    Q_EMIT isActiveChanged();
}

void MemorizationMode::clearRevealed() {
    if (revealedLines_.empty()) {
        return;
    }
    revealedLines_.clear();
    Q_EMIT revealedLinesChanged();
}

void MemorizationMode::enter() {
    setActive(true);
}

void MemorizationMode::exit() {
    // The flag goes off before the reveals are cleared, so a slot run directly by
    // isActiveChanged() still sees the old revealed lines.
    setActive(false);
    clearRevealed();
}

void MemorizationMode::toggle() {
    if (active_) {
        exit();
    } else {
        enter();
    }
}

void MemorizationMode::setVisible(const std::vector<MushafPageContent>& contents) {
    std::vector<const MushafPageContent*> ordered;
    ordered.reserve(contents.size());
    for (const MushafPageContent& content : contents) {
        ordered.push_back(&content);
    }
    // Sorts pointers, so no page content is copied. Pages given as 5, 4 are walked as 4, 5, and
    // contents with equal numbers keep their given order.
    std::stable_sort(
        ordered.begin(), ordered.end(),
        [](const MushafPageContent* a, const MushafPageContent* b) { return a->number < b->number; });

    std::vector<MemorizationLine> lines;
    std::set<qint64> pages;
    for (const MushafPageContent* content : ordered) {
        const std::vector<MemorizationLine> coverable = MemorizationLine::coverable(*content);
        lines.insert(lines.end(), coverable.begin(), coverable.end());
        pages.insert(content->number);
    }
    // Setting equal lines again emits nothing here. The pruning below still runs, and only after
    // this signal.
    if (lines != visibleLines_) {
        visibleLines_ = std::move(lines);
        Q_EMIT visibleLinesChanged();
    }

    // With reveals on pages 4 and 5 and new contents for 5 and 6, page 4's entry goes and one
    // signal follows. Empty contents drop every reveal.
    const auto erased =
        std::erase_if(revealedLines_, [&](const auto& entry) { return !pages.contains(entry.first); });
    if (erased > 0) {
        Q_EMIT revealedLinesChanged();
    }
}

bool MemorizationMode::isRevealed(qint64 line, qint64 page) const {
    const auto found = revealedLines_.find(page);
    return found != revealedLines_.end() && found->second.contains(line);
}

void MemorizationMode::reveal(qint64 line, qint64 page) {
    if (!active_) {
        return;
    }
    // The insert reports false for a line already revealed, so a repeated reveal stays silent.
    if (revealedLines_[page].insert(line).second) {
        Q_EMIT revealedLinesChanged();
    }
}

std::optional<MemorizationLine> MemorizationMode::nextHiddenLine() const {
    // Relies on the order built by setVisible(). Lines revealed out of turn are skipped: with 2,
    // 3, 4 visible and 3 revealed, the results are 2, then 4.
    for (const MemorizationLine& line : visibleLines_) {
        if (!isRevealed(line.line, line.page)) {
            return line;
        }
    }
    return std::nullopt;
}

bool MemorizationMode::revealNext() {
    if (!active_) {
        return false;
    }
    const std::optional<MemorizationLine> next = nextHiddenLine();
    if (!next) {
        return false;
    }
    reveal(next->line, next->page);
    return true;
}

void MemorizationMode::hideAll() {
    clearRevealed();
}

int MemorizationMode::revealedCount() const {
    return static_cast<int>(
        std::count_if(visibleLines_.begin(), visibleLines_.end(),
                      [&](const MemorizationLine& line) { return isRevealed(line.line, line.page); }));
}

std::optional<MushafAyahKey> MemorizationMode::ayahToRecite() const {
    const std::optional<MemorizationLine> next = nextHiddenLine();
    return next ? std::optional<MushafAyahKey>(next->firstAyah) : std::nullopt;
}

std::optional<MushafLineCover> MemorizationMode::cover(qint64 page) const {
    if (!active_) {
        return std::nullopt;
    }
    MushafLineCover cover{{}, showsFirstWordHint_};
    for (const MemorizationLine& line : visibleLines_) {
        if (line.page == page && !isRevealed(line.line, page)) {
            cover.hiddenLines.insert(line.line);
        }
    }
    return cover;
}

std::map<qint64, MushafLineCover> MemorizationMode::covers() const {
    std::map<qint64, MushafLineCover> result;
    if (!active_) {
        return result;
    }
    for (const MemorizationLine& line : visibleLines_) {
        // The page's cover is created before the line is tested, so a fully revealed page still
        // gets an entry, with no hidden lines.
        MushafLineCover& cover =
            result.try_emplace(line.page, MushafLineCover{{}, showsFirstWordHint_}).first->second;
        if (!isRevealed(line.line, line.page)) {
            cover.hiddenLines.insert(line.line);
        }
    }
    return result;
}

std::map<qint64, MushafLineCover>
MemorizationMode::covers(const std::vector<MushafPageContent>& contents) const {
    std::map<qint64, MushafLineCover> result;
    if (!active_) {
        return result;
    }
    for (const MushafPageContent& content : contents) {
        MushafLineCover cover{{}, showsFirstWordHint_};
        for (const MemorizationLine& line : MemorizationLine::coverable(content)) {
            if (!isRevealed(line.line, content.number)) {
                cover.hiddenLines.insert(line.line);
            }
        }
        // Stored even when the content has no coverable line, unlike in the overload above.
        result[content.number] = std::move(cover);
    }
    return result;
}

} // namespace tarvilo
