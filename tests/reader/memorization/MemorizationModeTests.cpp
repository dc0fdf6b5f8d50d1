/*
 * Tests the state behind reciting from memory: which lines on screen are covered, which have been
 * uncovered, and which line and ayah come next. The contents given to setVisible() become a list
 * of coverable lines sorted by page, while reveals are kept apart from it by page and line number.
 * Covers combine the two and exist only while the mode is on. The tests also pin down when reveals
 * are dropped and when the signals stay silent.
 */
#include "reader/memorization/MemorizationMode.h"
#include "reader/mushaf/MushafPageContent.h"
#include "reader/support/PageFixtures.h"
#include "reader/support/ReaderPrinters.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

// Both ends are included; a last below first gives an empty set.
std::set<qint64> range(qint64 first, qint64 last) {
    std::set<qint64> result;
    for (qint64 line = first; line <= last; ++line) {
        result.insert(line);
    }
    return result;
}

/// `lineCount` ayah lines, one ayah each, ids unique per page.
MushafPageContent memorizationPage(qint64 number, qint64 lineCount = 15) {
    // Page 10 gets the ayahs 2:100 to 2:114 and word ids from 1000. With three words a line the
    // ids end at 1044, clear of page 11, which starts at 1100. Ayah numbers may overlap: page 11
    // starts at 2:110.
    return content(number, plainLines(1, lineCount, number * 100, 2, number * 10));
}

/// Lines 1 and 2 a surah header and basmalah, then 13 ayah lines.
MushafPageContent pageOpeningSurah(qint64 number) {
    return content(number, joined(std::vector<MushafPageContent::Line>{surahNameLine(1, 3), basmalahLine(2)},
                                  plainLines(3, 13, number * 100, 3, 1)));
}

TEST(MemorizationLineTest, OnlyAyahRowsWithWordsAreCoverable) {
    std::vector<MushafPageContent::Line> lines = plainLines(1, 11, 1, 2, 1);
    // Line 12 only repeats words of line 11; line 13 opens surah 3, which gets header and basmalah slots.
    lines.push_back(ayahLine(12, ayahWords(31, 2, 11, 3)));
    lines.push_back(ayahLine(13, ayahWords(500, 3, 1, 3)));
    const MushafPageContent indoPak = content(7, lines, MushafLayoutEdition::indopak15, {surah(3)});
    ASSERT_EQ(indoPak.displayRows().size(), 15u);

    const std::vector<MemorizationLine> coverable = MemorizationLine::coverable(indoPak);
    ASSERT_EQ(coverable.size(), 12u);
    EXPECT_EQ(coverable.front(), (MemorizationLine{7, 1, {2, 1}}));
    EXPECT_EQ(coverable[10], (MemorizationLine{7, 11, {2, 11}}));
    EXPECT_EQ(coverable.back(), (MemorizationLine{7, 13, {3, 1}}));
    EXPECT_TRUE(MemorizationLine::coverable(content(1, {surahNameLine(1, 1), basmalahLine(2)})).empty());
}

TEST(MemorizationLineTest, ALineStartsAtItsFirstWordNotDrawnAbove) {
    // Line 3 repeats the last word of line 2 before the words of ayah 3.
    std::vector<MushafPageContent::Line> lines = plainLines(1, 2, 1, 2, 1);
    lines.push_back(ayahLine(3, joined(ayahWords(6, 2, 2, 1, 3), ayahWords(7, 2, 3, 2))));
    const MushafPageContent page = content(9, lines);
    const std::vector<MemorizationLine> expected{{9, 1, {2, 1}}, {9, 2, {2, 2}}, {9, 3, {2, 3}}};
    EXPECT_EQ(MemorizationLine::coverable(page), expected);
    ASSERT_EQ(page.displayRows().size(), 3u);
    // The repeated word is gone from the row itself, not just skipped when the start is looked up.
    EXPECT_EQ(std::get<MushafPageContent::Ayah>(page.displayRows()[2].kind).words.front().ayah, 3);
}

TEST(MushafLineCoverTest, HintLeavesTheFirstOfSeveralWords) {
    const MushafLineCover hinted{{3, 4}, true};
    EXPECT_TRUE(hinted.isHidden(3));
    EXPECT_FALSE(hinted.isHidden(5));
    // A hint on a line of one word would show the whole line, so there is none.
    EXPECT_EQ(hinted.hintWordIndex(1), std::nullopt);
    EXPECT_EQ(hinted.hintWordIndex(2), 0);
    const MushafLineCover plain{{3, 4}, false};
    EXPECT_EQ(plain.hintWordIndex(1), std::nullopt);
    EXPECT_EQ(plain.hintWordIndex(2), std::nullopt);
}

TEST(MemorizationModeTest, StartsOffWithTheHintAndNoLines) {
    MemorizationMode mode;
    EXPECT_FALSE(mode.isActive());
    EXPECT_TRUE(mode.showsFirstWordHint());
    EXPECT_TRUE(mode.visibleLines().empty());
    EXPECT_FALSE(mode.revealNext());
    EXPECT_EQ(mode.nextHiddenLine(), std::nullopt);
    EXPECT_EQ(mode.ayahToRecite(), std::nullopt);
    EXPECT_TRUE(mode.covers({memorizationPage(10)}).empty());
    EXPECT_EQ(mode.cover(10), std::nullopt);

    // Lines are tracked while off, but nothing is covered or revealed.
    mode.setVisible({memorizationPage(10)});
    EXPECT_EQ(mode.lineCount(), 15);
    EXPECT_TRUE(mode.covers().empty());
    mode.reveal(3, 10);
    EXPECT_TRUE(mode.revealedLines().empty());
    EXPECT_FALSE(mode.revealNext());
}

TEST(MemorizationModeTest, CoversHideEveryAyahLineNotRevealed) {
    MemorizationMode mode;
    mode.enter();
    // Covers can be worked out from contents alone, before setVisible() has been called.
    const std::map<qint64, MushafLineCover> covers =
        mode.covers({memorizationPage(10), pageOpeningSurah(11)});
    EXPECT_EQ(covers.at(10), (MushafLineCover{range(1, 15), true}));
    EXPECT_EQ(covers.at(11), (MushafLineCover{range(3, 15), true}));
    EXPECT_TRUE(mode.covers(std::vector<MushafPageContent>{}).empty());

    mode.setShowsFirstWordHint(false);
    mode.setVisible({pageOpeningSurah(11), memorizationPage(10)});
    mode.reveal(3, 10);
    mode.reveal(3, 11);
    std::set<qint64> pageTen = range(1, 15);
    pageTen.erase(3);
    EXPECT_EQ(mode.cover(10), (MushafLineCover{pageTen, false}));
    EXPECT_EQ(mode.cover(11), (MushafLineCover{range(4, 15), false}));
    // With the mode on, a page that is not on screen gets an empty cover; with it off, cover()
    // returns nothing at all.
    EXPECT_EQ(mode.cover(12), (MushafLineCover{{}, false}));
    const std::map<qint64, MushafLineCover> fromLines = mode.covers();
    ASSERT_EQ(fromLines.size(), 2u);
    EXPECT_EQ(fromLines.at(10), *mode.cover(10));
    EXPECT_EQ(fromLines.at(11), *mode.cover(11));
    // Built from the contents, a page setVisible() has not seen yet is covered whole.
    EXPECT_EQ(mode.covers({memorizationPage(12, 4)}).at(12), (MushafLineCover{range(1, 4), false}));
}

TEST(MemorizationModeTest, RevealedLinesLastWhileTheirPageIsOnScreen) {
    MemorizationMode mode;
    mode.enter();
    mode.setVisible({memorizationPage(10), memorizationPage(11)});
    mode.reveal(3, 10);
    mode.reveal(5, 11);
    mode.setVisible({memorizationPage(11), memorizationPage(12)});
    EXPECT_EQ(mode.revealedLines(), (std::map<qint64, std::set<qint64>>{{11, {5}}}));
    EXPECT_TRUE(mode.isRevealed(5, 11));
    mode.setVisible({memorizationPage(10), memorizationPage(11)});
    EXPECT_FALSE(mode.isRevealed(3, 10));
    EXPECT_TRUE(mode.isRevealed(5, 11));
    // A page without coverable lines keeps its entry.
    mode.reveal(1, 1);
    mode.setVisible({content(1, {surahNameLine(1, 1)}), memorizationPage(2)});
    EXPECT_EQ(mode.revealedLines(), (std::map<qint64, std::set<qint64>>{{1, {1}}}));
    mode.setVisible({});
    EXPECT_TRUE(mode.revealedLines().empty());
    EXPECT_EQ(mode.lineCount(), 0);
}

TEST(MemorizationModeTest, RevealNextWalksTheLowerPageFirst) {
    MemorizationMode mode;
    mode.enter();
    // Page 11 comes first in the call, yet the walk starts at page 10.
    mode.setVisible({memorizationPage(11, 2), memorizationPage(10, 2)});
    const std::vector<MemorizationLine> expected{
        {10, 1, {2, 100}}, {10, 2, {2, 101}}, {11, 1, {2, 110}}, {11, 2, {2, 111}}};
    EXPECT_EQ(mode.visibleLines(), expected);
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(mode.nextHiddenLine(), expected[step]);
        EXPECT_EQ(mode.ayahToRecite(), expected[step].firstAyah);
        EXPECT_EQ(mode.revealedCount(), step);
        EXPECT_TRUE(mode.revealNext());
    }
    EXPECT_FALSE(mode.revealNext());
    EXPECT_EQ(mode.nextHiddenLine(), std::nullopt);
    EXPECT_EQ(mode.revealedCount(), mode.lineCount());

    mode.hideAll();
    EXPECT_TRUE(mode.isActive());
    EXPECT_EQ(mode.revealedCount(), 0);
    EXPECT_EQ(mode.nextHiddenLine(), expected[0]);

    mode.revealNext();
    // Leaving drops the reveals but keeps the visible lines, so entering again covers page 10
    // without another setVisible().
    mode.exit();
    EXPECT_TRUE(mode.revealedLines().empty());
    mode.enter();
    EXPECT_EQ(mode.cover(10), (MushafLineCover{{1, 2}, true}));
}

TEST(MemorizationModeTest, RevealedCountIgnoresLinesOffScreen) {
    MemorizationMode mode;
    mode.enter();
    mode.setVisible({memorizationPage(10, 3)});
    mode.reveal(2, 10);
    mode.reveal(9, 10); // not a visible line
    EXPECT_EQ(mode.revealedCount(), 1);
    EXPECT_EQ(mode.lineCount(), 3);
    EXPECT_NE(mode.nextHiddenLine(), std::nullopt);
}

TEST(MemorizationModeTest, SignalsOnlyRealChanges) {
    MemorizationMode mode;
    QSignalSpy active(&mode, &MemorizationMode::isActiveChanged);
    QSignalSpy hint(&mode, &MemorizationMode::showsFirstWordHintChanged);
    QSignalSpy revealed(&mode, &MemorizationMode::revealedLinesChanged);
    QSignalSpy visible(&mode, &MemorizationMode::visibleLinesChanged);

    // These four calls ask for the state the mode is already in.
    mode.exit();
    mode.hideAll();
    mode.setShowsFirstWordHint(true);
    mode.setVisible({});
    EXPECT_EQ(active.count() + hint.count() + revealed.count() + visible.count(), 0);

    mode.enter();
    mode.enter();
    EXPECT_EQ(active.count(), 1);
    mode.setShowsFirstWordHint(false);
    mode.setShowsFirstWordHint(false);
    EXPECT_EQ(hint.count(), 1);

    mode.setVisible({memorizationPage(10), memorizationPage(11)});
    // The same pages in another order give the same sorted list, so nothing has changed.
    mode.setVisible({memorizationPage(11), memorizationPage(10)});
    EXPECT_EQ(visible.count(), 1);

    mode.reveal(3, 10);
    mode.reveal(3, 10);
    EXPECT_EQ(revealed.count(), 1);
    mode.setVisible({memorizationPage(10)}); // drops page 11, which had nothing revealed
    EXPECT_EQ(revealed.count(), 1);
    EXPECT_EQ(visible.count(), 2);
    mode.setVisible({memorizationPage(11)});
    EXPECT_EQ(revealed.count(), 2);

    mode.reveal(1, 11);
    // The reveal above sent the third signal; switching off clears it and sends the fourth.
    // Switching on again has nothing to clear.
    mode.toggle();
    EXPECT_FALSE(mode.isActive());
    EXPECT_EQ(active.count(), 2);
    EXPECT_EQ(revealed.count(), 4);
    mode.toggle();
    EXPECT_EQ(active.count(), 3);
    EXPECT_EQ(revealed.count(), 4);
}

} // namespace
