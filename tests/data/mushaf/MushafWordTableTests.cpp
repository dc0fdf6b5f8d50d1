/*
 * Checks that a word table gives back the words it was built from or had appended, that a word can
 * be overwritten in place, and that sorting by id is stable.
 */
#include "data/mushaf/MushafWordTable.h"

#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

// Fills the second and third numbers with 1 and reuses the id as the fourth, so a case only varies
// the id, the location and the texts.
MushafWord word(qint64 id, const char* location, const char* glyphCode, const char* text) {
    return MushafWord{
        id, 1, 1, id, QString::fromUtf8(location), QString::fromUtf8(glyphCode), QString::fromUtf8(text)};
}

TEST(MushafWordTableTest, HoldsTheWordsAsGivenAndTheirLaterTexts) {
    const std::vector<MushafWord> words = {word(3, "1:1:3", "\xEF\xB1\x83", "\xD9\x84\xD9\x84\xD9\x87"),
                                           word(1, "1:1:1", "", ""),
                                           word(2, "1:1:2", "b", "\xF0\x9D\x84\x9E")};
    MushafWordTable table(words);
    // The ids were given as 3, 1, 2 and must come back in that order: building a table does not
    // sort it.
    EXPECT_EQ(table.words(), words);

    // A word set again and given its text later reads as the last values, the others untouched.
    table.set(1, {1, 1, 1, 1}, "1:1:1", "\xEF\xB1\x81");
    table.setText(1, "\xD8\xA8\xD8\xB3\xD9\x85");
    std::vector<MushafWord> expected = words;
    expected[1].glyphCode = QString::fromUtf8("\xEF\xB1\x81");
    expected[1].text = QString::fromUtf8("\xD8\xA8\xD8\xB3\xD9\x85");
    EXPECT_EQ(table.words(), expected);
    EXPECT_EQ(table.location(1), "1:1:1");
    EXPECT_EQ(table.text(1), "\xD8\xA8\xD8\xB3\xD9\x85");
}

TEST(MushafWordTableTest, SortsByIdKeepingTheOrderOfEqualIds) {
    MushafWordTable table;
    table.append({5, 1, 1, 1}, "a", "");
    table.append({2, 1, 1, 2}, "b", "");
    table.append({5, 1, 1, 3}, "c", "");
    table.append({1, 1, 1, 4}, "d", "");
    table.sortById();
    std::vector<std::string_view> locations;
    for (std::size_t index = 0; index < table.size(); ++index) {
        locations.push_back(table.location(index));
    }
    EXPECT_EQ(locations, (std::vector<std::string_view>{"d", "b", "a", "c"}));
    // Index 3 now holds the row appended third, so its numbers moved along with its location "c".
    EXPECT_EQ(table.numbers(3).position, 3);
}

} // namespace
