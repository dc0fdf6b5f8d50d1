/*
 * Checks how a word's text is split into coloured pieces. Scalars are joined into clusters of a
 * letter and its marks, the spans give each cluster at most one group, and neighbouring clusters
 * with the same group become one segment. Positions count Unicode scalars, not UTF-16 units, and
 * the end of a span or cluster is exclusive. Each step has a table of named cases, and the trace
 * names the row that fails.
 */
#include "reader/tajweed/TajweedColoring.h"
#include "support/TajweedFixtures.h"

#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

using G = TajweedGroup;
using Cluster = TajweedColoring::Cluster;

// The first field is the same for all spans here; the cases vary only the range and the class.
TajweedSpan tajweedSpan(qint64 start, qint64 end, TajweedSourceClass sourceClass) {
    return TajweedSpan{u"1:1:1"_qs, start, end, sourceClass};
}

TEST(TajweedColoringTest, GroupTokensAreTheLastTenTokensInGroupOrder) {
    for (const TajweedGroup group : TajweedGroups::allCases) {
        EXPECT_EQ(colorToken(group).rawValue(), u"tj-"_qs + toRawValue(group));
        // The group with ordinal 0 has index 25 and the others follow without gaps. A token
        // inserted before them, or a change in the group order, breaks this mapping.
        EXPECT_EQ(colorToken(group).index(), 25 + ordinal(group));
    }
}

TEST(TajweedColoringTest, ClustersJoinMarksToTheScalarBefore) {
    struct Case {
        const char* name;
        QString text;
        std::vector<Cluster> clusters;
    };
    // In the tatweel case the scalars are beh 0, tatweel 1, dagger alif 2, space 3 and shadda 4,
    // which gives 0..1, 1..3 and 3..5. The astral letter takes two UTF-16 units but one scalar, so
    // its cluster with the accent ends at 2, not 3. A leading mark has no scalar to join and
    // stands alone.
    const Case cases[] = {
        {"empty", u""_qs, {}},
        {"letter with shadda and fatha", u"\u0646\u0651\u064E"_qs, {{0, 3}}},
        {"leading mark opens a cluster", u"\u064E\u0628"_qs, {{0, 1}, {1, 2}}},
        {"tatweel and space take their marks", u"\u0628\u0640\u0670 \u0651"_qs, {{0, 1}, {1, 3}, {3, 5}}},
        {"enclosing and spacing marks", u"a\u20DDb\u0903"_qs, {{0, 2}, {2, 4}}},
        {"astral letter counts one scalar", u"\U0001D400\u0301b"_qs, {{0, 2}, {2, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TajweedColoring::clusters(TajweedColoring::scalars(c.text)), c.clusters);
    }
}

// A span that starts inside the cluster beats one that began earlier, whatever their groups;
// precedence decides only among spans of the same kind. For cluster 2..4, ghunnah at 0..3 is
// merely continuing and loses to a madd at 2..4, yet it wins when it starts at 3.
TEST(TajweedColoringTest, ClusterGroupPrefersSpansStartingInsideThenPrecedence) {
    struct Case {
        const char* name;
        Cluster cluster;
        std::vector<TajweedSpan> spans;
        std::optional<G> group;
    };
    // The edge cases fit one overlap rule: span start < cluster end and span end > cluster start.
    // For cluster 2..5 the empty span 3..3 passes, while 2..2 and 0..2 fail because 2 > 2 is
    // false. For cluster 0..3 the reversed span 3..0 fails because 3 < 3 is false, and -5..1
    // passes.
    const Case cases[] = {
        {"no spans", {0, 3}, {}, std::nullopt},
        {"span on the letter only colours the cluster",
         {0, 3},
         {tajweedSpan(0, 1, TajweedSourceClass::qalaqah)},
         G::qalqalah},
        {"span on a mark only", {0, 3}, {tajweedSpan(2, 3, TajweedSourceClass::maddaNormal)}, G::mad},
        {"continuing ghunnah loses to starting mad",
         {2, 4},
         {tajweedSpan(0, 3, TajweedSourceClass::ghunnah), tajweedSpan(2, 4, TajweedSourceClass::maddaNormal)},
         G::mad},
        {"both starting: ghunnah wins",
         {2, 4},
         {tajweedSpan(2, 4, TajweedSourceClass::maddaNormal), tajweedSpan(3, 4, TajweedSourceClass::ghunnah)},
         G::ghunnah},
        {"only continuing spans: precedence",
         {2, 4},
         {tajweedSpan(0, 3, TajweedSourceClass::hamWasl), tajweedSpan(1, 4, TajweedSourceClass::iqlab)},
         G::iqlab},
        {"lainnya loses to all",
         {0, 1},
         {tajweedSpan(0, 1, TajweedSourceClass::slnt), tajweedSpan(0, 1, TajweedSourceClass::laamShamsiyah)},
         G::alifLam},
        {"empty span inside counts as starting",
         {2, 5},
         {tajweedSpan(0, 5, TajweedSourceClass::ikhafa), tajweedSpan(3, 3, TajweedSourceClass::hamWasl)},
         G::lainnya},
        {"empty span at the first scalar overlaps nothing",
         {2, 5},
         {tajweedSpan(2, 2, TajweedSourceClass::ghunnah)},
         std::nullopt},
        {"span ending at the cluster start",
         {2, 5},
         {tajweedSpan(0, 2, TajweedSourceClass::ghunnah)},
         std::nullopt},
        {"reversed span", {0, 3}, {tajweedSpan(3, 0, TajweedSourceClass::ghunnah)}, std::nullopt},
        {"negative start reaching in", {0, 3}, {tajweedSpan(-5, 1, TajweedSourceClass::ghunnah)}, G::ghunnah},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TajweedColoring::group(c.cluster.start, c.cluster.end, c.spans), c.group);
    }
}

// The clusters of the text start at scalars 0, 2, 4, 5, 7, 10 and 12, and the text ends at 14. No
// character needs a surrogate pair, so the QString offsets in left and mid equal the scalar
// offsets.
TEST(TajweedColoringTest, SegmentsAreMaximalRunsOfOneGroup) {
    // "مِنْ رَبِّهِمْ": clusters م ِ | ن ْ | space | ر َ | ب ِّ | ه ِ | م ْ
    const QString text =
        u"\u0645\u0650\u0646\u0652 \u0631\u064E\u0628\u0651\u0650\u0647\u0650\u0645\u0652"_qs;
    struct Case {
        const char* name;
        QString text;
        std::vector<TajweedSpan> spans;
        std::vector<TajweedSegment> segments;
    };
    // A span widens to whole clusters: 2..3 colours 2..4, and 9..10, on the last mark of the ba,
    // colours 7..10. Two different classes of the mim group side by side give one segment, because
    // runs are compared by group and not by class. The span 11..400 starts on a mark, so it
    // colours from 10 to the end of the text.
    const Case cases[] = {
        {"empty text", u""_qs, {tajweedSpan(0, 2, TajweedSourceClass::ghunnah)}, {}},
        {"no spans", text, {}, {{text, std::nullopt}}},
        {"middle span",
         text,
         {tajweedSpan(2, 3, TajweedSourceClass::idghamWoGhunnah)},
         {{text.left(2), std::nullopt}, {text.mid(2, 2), G::idgham}, {text.mid(4), std::nullopt}}},
        {"neighbouring mim clusters merge",
         text,
         {tajweedSpan(10, 12, TajweedSourceClass::ikhafaShafawi),
          tajweedSpan(12, 14, TajweedSourceClass::idghamShafawi)},
         {{text.left(10), std::nullopt}, {text.mid(10), G::mim}}},
        {"a span on a mark colours its letter's cluster",
         text,
         {tajweedSpan(9, 10, TajweedSourceClass::qalaqah)},
         {{text.left(7), std::nullopt}, {text.mid(7, 3), G::qalqalah}, {text.mid(10), std::nullopt}}},
        {"span past the end stays inside the text",
         text,
         {tajweedSpan(11, 400, TajweedSourceClass::maddaNormal)},
         {{text.left(10), std::nullopt}, {text.mid(10), G::mad}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<TajweedSegment> segments = TajweedColoring::segments(c.text, c.spans);
        EXPECT_EQ(segments, c.segments);
        // The segments must add up to the original text, so nothing is lost or repeated, even for
        // spans past the end. For empty text there are no segments and the joined string stays
        // empty.
        QString joined;
        for (const TajweedSegment& segment : segments) {
            joined += segment.text;
        }
        EXPECT_EQ(joined, c.text);
    }
    EXPECT_EQ(TajweedSegment({u"x"_qs, G::alifLam}).token(), TarviloColorToken::tjAlifLam);
    EXPECT_EQ(TajweedSegment({u"x"_qs, std::nullopt}).token(), std::nullopt);
}

} // namespace
