/*
 * Checks how Arabic words and translation text are cut into consecutive parts. Word cuts begin at
 * even shares and move to a pause sign close by. Text cuts aim at a fraction of the length and
 * settle on a sentence end or a word start near it. In both tables the joined parts must equal the
 * input, so a cut may not drop, repeat or reorder anything.
 */
#include "reader/share/PosterSplitter.h"

#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

// The keys of spoken are zero-based word indexes. Other words get a text without a pause sign, and
// the index as glyph keeps the words distinct, so a changed order shows up when the parts are
// joined.
std::vector<PosterArabicWord> splitterWords(int count, const std::map<int, QString>& spoken = {}) {
    std::vector<PosterArabicWord> result;
    for (int i = 0; i < count; ++i) {
        const auto found = spoken.find(i);
        result.push_back({QString::number(i), QStringLiteral("Page"),
                          found != spoken.end() ? found->second : QStringLiteral("\u0643\u0644\u0645\u0629")});
    }
    return result;
}

std::vector<std::size_t> sizes(const std::vector<std::vector<PosterArabicWord>>& parts) {
    std::vector<std::size_t> result;
    for (const auto& part : parts) {
        result.push_back(part.size());
    }
    return result;
}

/// A word whose spoken text carries `sign` after its letters.
QString withSign(char16_t sign) {
    return QStringLiteral("\u0642\u0627\u0644") + QChar(sign);
}

} // namespace

TEST(PosterSplitterTest, PauseSignsCountExceptTheForbiddingOne) {
    // Both ends of the range are included, and U+06D9 is the one sign in it that must not count as
    // a pause.
    for (char16_t sign = 0x06D6; sign <= 0x06DC; ++sign) {
        SCOPED_TRACE(int(sign));
        EXPECT_EQ(PosterSplitter::endsWithWaqaf({QString(), QString(), withSign(sign)}), sign != 0x06D9);
    }
    // The whole text counts, not only its last scalar.
    EXPECT_TRUE(PosterSplitter::endsWithWaqaf({QString(), QString(), QStringLiteral("\u0642\u06D8\u0644")}));
    EXPECT_FALSE(PosterSplitter::endsWithWaqaf({QString(), QString(), QStringLiteral("\u0642\u0644")}));
}

TEST(PosterSplitterTest, SplitsWordsNearPauseSigns) {
    struct Case {
        const char* name;
        int count;
        // A pause on index i proposes a cut at i + 1. For 40 words in two parts the even cut is
        // 20: index 14 proposes 15, which is 5 away and inside the window of 6, but index 10
        // proposes 11, which is 9 away and ignored.
        std::map<int, QString> spoken;
        // The number asked for, which is an upper limit: 5 words asked for 8 parts give 5, and no
        // words give one empty part.
        int parts;
        std::vector<std::size_t> sizes;
    };
    // Ten words in three parts have even cuts at 4 and 7. A pause on index 2 moves the first to 3
    // and leaves the second at 7, giving 3, 4 and 3. Pauses on 2 and 4 propose 3 and 5, both one
    // away from 4, and the earlier wins.
    const Case cases[] = {
        {"no words", 0, {}, 3, {0}},
        {"one word", 1, {}, 3, {1}},
        {"one part asked", 6, {}, 1, {6}},
        {"more parts than words", 5, {}, 8, {1, 1, 1, 1, 1}},
        {"even", 10, {}, 3, {4, 3, 3}},
        {"pause on index 2 moves the first cut to 3", 10, {{2, withSign(0x06D7)}}, 3, {3, 4, 3}},
        {"pauses on 2 and 4: the earlier of equal distances", 10,
         {{2, withSign(0x06D6)}, {4, withSign(0x06DA)}}, 3, {3, 4, 3}},
        {"window 6: pause at 14 of 40", 40, {{14, withSign(0x06DB)}}, 2, {15, 25}},
        {"U+06D9 does not attract a break", 40, {{14, withSign(0x06D9)}}, 2, {20, 20}},
        {"a pause beyond the window is ignored", 40, {{10, withSign(0x06DB)}}, 2, {20, 20}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::vector<PosterArabicWord> input = splitterWords(test.count, test.spoken);
        const auto parts = PosterSplitter::splitArabic(input, test.parts);
        EXPECT_EQ(sizes(parts), test.sizes);
        std::vector<PosterArabicWord> joined;
        for (const auto& part : parts) {
            joined.insert(joined.end(), part.begin(), part.end());
        }
        EXPECT_EQ(joined, input);
    }
}

TEST(PosterSplitterTest, CutsTextsNearTheirRatios) {
    // The text has 100 characters, so ratio 0.5 aims at 50. The b word starts at 48, only 2 away,
    // but the c run at 60 follows a full stop and is preferred.
    const QString sentence = QString(47, QLatin1Char('a')) + QStringLiteral(" ") + QString(10, QLatin1Char('b')) +
                             QStringLiteral(". ") + QString(40, QLatin1Char('c'));
    struct Case {
        const char* name;
        QString text;
        // Each ratio is a position in the whole text, not the share of one piece.
        std::vector<double> ratios;
        // A ratio that finds no place to cut adds no piece, so there can be fewer pieces than
        // ratios plus one.
        QStringList pieces;
    };
    // In the marker case ratio 0.6 of 20 characters aims at 12, the b inside the brackets, where
    // no cut is allowed. The starts at 9 and 15 are both 3 away, and the earlier is taken. With
    // ratios 0.5 and 0.5 the first cut uses position 10, and no later word start is left for the
    // second.
    const Case cases[] = {
        {"empty text", QString(), {0.5}, {QString()}},
        {"no ratios", QStringLiteral("satu dua"), {}, {QStringLiteral("satu dua")}},
        {"no whitespace", QStringLiteral("satudua"), {0.3, 0.6}, {QStringLiteral("satudua")}},
        {"a sentence end wins over a nearer word start", sentence, {0.5},
         {sentence.left(60), sentence.mid(60)}},
        {"never after the space inside a marker", QStringLiteral("aaaaaaaa [1 b] ccccc"), {0.6},
         {QStringLiteral("aaaaaaaa "), QStringLiteral("[1 b] ccccc")}},
        {"a second cut must follow the first", QStringLiteral("aaaaaaaaa bbbbbbbbbb"), {0.5, 0.5},
         {QStringLiteral("aaaaaaaaa "), QStringLiteral("bbbbbbbbbb")}},
        {"a ratio above 1 counts as 1", QStringLiteral("aaaaa b"), {1.2},
         {QStringLiteral("aaaaa "), QStringLiteral("b")}},
        {"characters, not code units: a combining mark stays with its letter",
         QStringLiteral("e\u0301e\u0301e\u0301e\u0301 e\u0301e\u0301e\u0301e\u0301e\u0301"), {0.5},
         {QStringLiteral("e\u0301e\u0301e\u0301e\u0301 "), QStringLiteral("e\u0301e\u0301e\u0301e\u0301e\u0301")}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const QStringList pieces = PosterSplitter::split(test.text, test.ratios);
        EXPECT_EQ(pieces, test.pieces);
        EXPECT_EQ(pieces.join(QString()), test.text);
    }
}

TEST(PosterSplitterTest, EvenTextSplitKeepsEveryCharacter) {
    const QString text = QStringLiteral("Dan apabila dikatakan kepada mereka, berimanlah kamu sebagaimana orang lain "
                                        "telah beriman! Mereka menjawab: akankah kami beriman seperti orang yang kurang "
                                        "akal itu telah beriman?");
    EXPECT_EQ(PosterSplitter::split(text, 1), QStringList{text});
    const QStringList pieces = PosterSplitter::split(text, 3);
    ASSERT_EQ(pieces.size(), 3);
    EXPECT_EQ(pieces.join(QString()), text);
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        // The whitespace at a cut stays at the end of the earlier piece, so the next piece begins
        // with a visible character.
        EXPECT_FALSE(pieces[i].front().isSpace());
        EXPECT_TRUE(pieces[i - 1].back().isSpace());
    }
    // The second cut follows "menjawab:" (a sentence end in its window) rather than the nearest word start.
    EXPECT_TRUE(pieces[1].trimmed().endsWith(QLatin1Char(':')));
}
