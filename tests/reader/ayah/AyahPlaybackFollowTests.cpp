/*
 * Decides which ayah the list should scroll to as a recitation moves on, and which one it should
 * open on. Both decisions are plain functions of their arguments, and an empty result means that
 * the list stays where it is.
 */
#include "reader/ayah/AyahPlaybackFollow.h"

#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

TEST(AyahPlaybackFollowTest, FollowsOnlyFromThePageOfTheAyahRecitedBefore) {
    struct Case {
        const char* name;
        std::optional<MushafAyahKey> playing;
        std::optional<MushafAyahKey> previous;
        std::optional<qint64> previousPage;
        qint64 activePage;
        std::optional<MushafAyahKey> target;
    };
    const MushafAyahKey first(2, 5);
    const MushafAyahKey next(2, 6);
    // With an earlier ayah, following needs its page to be known and equal to the active page.
    // With none, the recitation has just started and the list jumps from whatever page is active,
    // here 9.
    const Case cases[] = {
        {"nothing plays", std::nullopt, first, 2, 2, std::nullopt},
        {"the recitation starts", next, std::nullopt, std::nullopt, 9, next},
        {"the same ayah again", next, next, 3, 3, std::nullopt},
        {"the reader is still on the recited page", next, first, 2, 2, next},
        {"the reader moved to another page", next, first, 2, 5, std::nullopt},
        {"the recited page is unknown", next, first, std::nullopt, 2, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AyahPlaybackFollow::target(c.playing, c.previous, c.previousPage, c.activePage), c.target);
    }
}

TEST(AyahPlaybackFollowTest, OpensOnThePlayingAyahOnlyWhenTheListHoldsIt) {
    // Stands in for the list's contents: an ayah outside surah 2 cannot be opened on.
    const auto holdsSurahTwo = [](const MushafAyahKey& key) { return key.surah == 2; };
    EXPECT_EQ(AyahPlaybackFollow::initialAyah(MushafAyahKey(2, 255), holdsSurahTwo), MushafAyahKey(2, 255));
    EXPECT_EQ(AyahPlaybackFollow::initialAyah(MushafAyahKey(3, 1), holdsSurahTwo), std::nullopt);
    EXPECT_EQ(AyahPlaybackFollow::initialAyah(std::nullopt, holdsSurahTwo), std::nullopt);
}

} // namespace
