/*
 * Checks how a RecitationTimeline turns a millisecond into an ayah and word, and how it names the
 * next millisecond at which that answer changes. Small builder functions make the ayahs, words and
 * expected positions, all in surah 7, so a case reads as a few numbers. One shared timeline with
 * unsorted and wordless ayahs feeds both the boundary table and a walk over its milliseconds.
 */
#include "data/recitation/RecitationTimeline.h"

#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

// The third value is 1000 + position, so position 4 carries 1004; at() derives the same number,
// which lets an expected result be written from the position alone.
WordSegment wordSegment(qint64 sequence, qint64 position, qint64 startMs) {
    return WordSegment{sequence, position, 1000 + position, startMs, startMs + 100};
}

AyahTiming ayah(qint64 number, qint64 fromMs, std::vector<WordSegment> segments = {}) {
    return AyahTiming{AyahLocation{7, number}, fromMs, fromMs + 900, 900, std::move(segments)};
}

// Without a word position the last value stays empty too, as expected before an ayah's first word
// or in an ayah with no words.
RecitationPosition at(qint64 number, std::optional<qint64> position = std::nullopt) {
    return RecitationPosition{AyahLocation{7, number}, position,
                              position ? std::optional<qint64>(1000 + *position) : std::nullopt};
}

TEST(RecitationTimelineTest, EmptyTimelineAnswersNothing) {
    const RecitationTimeline timeline(1, {});
    EXPECT_TRUE(timeline.isEmpty());
    for (qint64 ms : {qint64(-1), qint64(0), qint64(1) << 40}) {
        EXPECT_EQ(timeline.position(ms), std::nullopt);
        EXPECT_EQ(timeline.nextChangeMs(ms), std::nullopt);
    }
    EXPECT_EQ(timeline.startMs(1), std::nullopt);
}

/// Given out of order; ayah 3 shares its start with ayah 2; ayah 4 has no words.
RecitationTimeline mixedTimeline() {
    // Ayah 1 lists its words by sequence, not by start: sequence 4 starts at 1600, before sequence
    // 3 at 1800, and returns to position 1. A lookup that took the last listed word already
    // started would still report position 1 at 1800 instead of position 3.
    return RecitationTimeline(
        7, {ayah(4, 5000),
            ayah(1, 1000,
                 {wordSegment(0, 1, 1000), wordSegment(1, 2, 1400), wordSegment(2, 4, 1400),
                  wordSegment(3, 3, 1800), wordSegment(4, 1, 1600)}),
            ayah(3, 3000, {wordSegment(0, 1, 3200)}),
            // Its first word starts before the ayah; it counts from the ayah's start.
            ayah(2, 3000, {wordSegment(0, 1, 2500), wordSegment(1, 2, 3300)})});
}

TEST(RecitationTimelineTest, LooksUpAyahsAndWordsAtTheirBoundaries) {
    const RecitationTimeline timeline = mixedTimeline();

    std::vector<qint64> order;
    for (const AyahTiming& timing : timeline.ayahs()) {
        order.push_back(timing.location.ayah);
    }
    EXPECT_EQ(order, (std::vector<qint64>{1, 2, 3, 4}));
    EXPECT_FALSE(timeline.isEmpty());
    EXPECT_EQ(timeline.surah(), 7);

    struct Case {
        qint64 ms;
        std::optional<RecitationPosition> expected;
    };
    const Case cases[] = {
        {999, std::nullopt},
        {1000, at(1, 1)},
        {1399, at(1, 1)},
        // Two words start together: the higher sequence wins.
        {1400, at(1, 4)},
        {1600, at(1, 1)},
        {1799, at(1, 1)},
        {1800, at(1, 3)},
        // A pause after the ayah's end keeps it and its last word.
        {2999, at(1, 3)},
        // Same start as ayah 2: the higher ayah number is reported, before its first word.
        {3000, at(3)},
        {3199, at(3)},
        {3200, at(3, 1)},
        {4999, at(3, 1)},
        {5000, at(4)},
        {qint64(1) << 50, at(4)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(timeline.position(c.ms), c.expected) << c.ms;
    }

    EXPECT_EQ(timeline.startMs(3), 3000);
    EXPECT_EQ(timeline.startMs(9), std::nullopt);
    ASSERT_TRUE(timeline.timing(1));
    EXPECT_EQ(timeline.timing(1)->segments.size(), 5u);
    EXPECT_EQ(timeline.timing(9), std::nullopt);
}

TEST(RecitationTimelineTest, TheNextChangeIsTheFirstMillisecondThePositionDiffers) {
    const RecitationTimeline timeline = mixedTimeline();
    EXPECT_EQ(timeline.nextChangeMs(-5), 1000);
    EXPECT_EQ(timeline.nextChangeMs(5000), std::nullopt) << "nothing starts after the last ayah";
    // Every change of position is announced by the millisecond before it, and none in between is skipped.
    for (qint64 ms = 0; ms < 5000; ++ms) {
        // At 1399 the position changes on the next millisecond, so the answer must be 1400. Equal
        // positions at ms and next - 1 rule out an answer that comes too late. The walk stops
        // before 5000 because no change follows there.
        const std::optional<qint64> next = timeline.nextChangeMs(ms);
        ASSERT_TRUE(next) << ms;
        ASSERT_GT(*next, ms);
        EXPECT_EQ(timeline.position(*next - 1), timeline.position(ms)) << ms;
        if (timeline.position(ms + 1) != timeline.position(ms)) {
            EXPECT_EQ(*next, ms + 1) << ms;
        }
    }
}

TEST(RecitationTimelineTest, AWordStartingBeforeItsAyahIsReportedFromTheAyahsStart) {
    const RecitationTimeline timeline(
        7, {ayah(1, 0, {wordSegment(0, 1, 0)}), ayah(2, 2000, {wordSegment(0, 1, 1500)})});
    // The word of ayah 2 has already started here, but ayah 1 stays current until 2000: the ayah
    // is chosen first, then the word within it.
    EXPECT_EQ(timeline.position(1500), at(1, 1));
    EXPECT_EQ(timeline.position(1999), at(1, 1));
    EXPECT_EQ(timeline.position(2000), at(2, 1));
}

TEST(RecitationTimelineTest, TimelinesCompareByContent) {
    const RecitationTimeline a(7, {ayah(2, 10), ayah(1, 0)});
    const RecitationTimeline b(7, {ayah(1, 0), ayah(2, 10)});
    // The same ayahs were given in different orders; the timelines match because ayahs are kept
    // sorted. The surah number counts in the comparison as well.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, RecitationTimeline(8, {ayah(1, 0), ayah(2, 10)}));
}

} // namespace
