#pragma once

#include "reader/memorization/MemorizationLine.h"
#include "reader/memorization/MushafLineCover.h"

#include <QObject>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace tarvilo {

struct MushafPageContent;

/// Memorization mode of one window: while it is on, every ayah line of the pages on screen is drawn covered
/// and the reader uncovers lines one at a time. Lives on the GUI thread; each signal fires only when its
/// property really changed. Nothing is persisted.
///
/// While the mode is off no line is revealed: revealing is ignored and leaving forgets every revealed line.
/// setVisible() and the hint work in both states, so the lines are current when the mode is entered.
class MemorizationMode : public QObject {
    Q_OBJECT

public:
    explicit MemorizationMode(QObject* parent = nullptr);

    bool isActive() const { return active_; }
    /// Whether covered lines keep their first word visible; on at first.
    bool showsFirstWordHint() const { return showsFirstWordHint_; }
    void setShowsFirstWordHint(bool shows);
    /// The lines uncovered so far, by page.
    const std::map<qint64, std::set<qint64>>& revealedLines() const { return revealedLines_; }
    /// The coverable lines of the pages on screen, by page and then row.
    const std::vector<MemorizationLine>& visibleLines() const { return visibleLines_; }

    void enter();
    /// Turns the mode off and forgets every revealed line.
    void exit();
    void toggle();

    /// Takes the loaded contents of the pages on screen (in any order; empty while none is loaded): rebuilds
    /// the visible lines and forgets the revealed lines of pages that left the screen.
    void setVisible(const std::vector<MushafPageContent>& contents);

    bool isRevealed(qint64 line, qint64 page) const;
    /// Uncovers a line; ignored while the mode is off.
    void reveal(qint64 line, qint64 page);
    /// The first visible line not yet revealed: the lower page of a spread first, top to bottom.
    std::optional<MemorizationLine> nextHiddenLine() const;
    /// Reveals the next hidden line; false (and nothing changes) while off or when none is left.
    bool revealNext();
    /// Covers every line again, staying in the mode.
    void hideAll();

    /// How many visible lines are revealed.
    int revealedCount() const;
    int lineCount() const { return static_cast<int>(visibleLines_.size()); }
    /// The first ayah of the next hidden line: what to recite next.
    std::optional<MushafAyahKey> ayahToRecite() const;

    /// None while off; else the page's cover from the visible lines (empty for a page without them).
    std::optional<MushafLineCover> cover(qint64 page) const;
    /// Empty while off; else the cover of every page with visible lines.
    std::map<qint64, MushafLineCover> covers() const;
    /// Empty while off; else the cover of each given page, built from the contents themselves (so it is right
    /// before setVisible() has seen them). A later content of the same page number wins.
    std::map<qint64, MushafLineCover> covers(const std::vector<MushafPageContent>& contents) const;

Q_SIGNALS:
    void isActiveChanged();
    void showsFirstWordHintChanged();
    void revealedLinesChanged();
    void visibleLinesChanged();

private:
    void setActive(bool active);
    void clearRevealed();

    bool active_ = false;
    bool showsFirstWordHint_ = true;
    std::map<qint64, std::set<qint64>> revealedLines_;
    std::vector<MemorizationLine> visibleLines_;
};

} // namespace tarvilo
