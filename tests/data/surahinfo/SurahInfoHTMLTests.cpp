/*
 * Checks the parser that turns surah introduction HTML into a flat list of paragraphs, headings,
 * quotes and lists made of styled runs. The tests are tables of inputs with the complete block
 * list expected for each, compared as a whole, so a stray empty block or an unmerged run also
 * fails. One table covers the markup rules, one repeats awkward fragments 60000 times, and one
 * covers the pairing of "**" markers.
 */
#include "data/surahinfo/SurahInfoHTML.h"

#include <gtest/gtest.h>

using namespace tarvilo;

namespace tarvilo {

// GoogleTest finds this by argument-dependent lookup, so it must stand in the namespace of the
// block type. It prints the index of the block kind and the text but no styling, so two blocks
// that differ only in bold look alike in a failure message.
void PrintTo(const SurahInfoBlock& block, std::ostream* out) {
    *out << block.value.index() << ":" << block.plainText().toStdString();
}

} // namespace tarvilo

namespace {

using Block = SurahInfoBlock;

SurahInfoRun plain(const char16_t* text) {
    return SurahInfoRun(QString::fromUtf16(text));
}
// The two flags are bold and italic, in that order.
SurahInfoRun bold(const char16_t* text) {
    return SurahInfoRun(QString::fromUtf16(text), true, false);
}

TEST(SurahInfoHTMLTest, FragmentsBecomeBlocksOfStyledRuns) {
    struct Case {
        const char16_t* html;
        std::vector<Block> blocks;
    };
    // Bold tags are counted: in "<b><b>x</b>y</b></b></b>z" the first close leaves one level open,
    // so x and y merge into one bold run, and the surplus closes do nothing to z. Lists do not
    // nest: an inner list ends the outer one, and the item after it starts a new unordered list
    // even inside "<ol>". For the entity limit, "#" and ten digits put the ";" at the 12th
    // character, and an eleventh digit moves it to the 13th. A pair of "**" may span a tag border,
    // as in "<i>**a</i> b**".
    const Case cases[] = {
        {u"", {}},
        {u"  \n\t ", {}},
        {u" just text ", {Block::paragraph({plain(u"just text")})}},
        // Entities: known names and numbers decode, anything else stays literal.
        {u"A &amp; B &copy; C", {Block::paragraph({plain(u"A & B &copy; C")})}},
        {u"&#x41;&#65;&#xD800;&#x110000;&#;&#x;&#+5;",
         {Block::paragraph({plain(u"AA&#xD800;&#x110000;&#;&#x;&#+5;")})}},
        {u"&nbsp;x&hellip;&AMP;", {Block::paragraph({plain(u"x\u2026&AMP;")})}},
        // The ";" must come within 12 characters after the "&".
        {u"&#0000000065;|&#00000000065;", {Block::paragraph({plain(u"A|&#00000000065;")})}},
        // A "<" that starts no tag, or whose tag never ends, stays text.
        {u"a < b and x<3", {Block::paragraph({plain(u"a < b and x<3")})}},
        {u"<p title='a>b'>T</p>", {Block::paragraph({plain(u"T")})}},
        {u"x <a href=\"y", {Block::paragraph({plain(u"x <a href=\"y")})}},
        // Declarations and comments make no tokens.
        {u"<!-- note -->Hi", {Block::paragraph({plain(u"Hi")})}},
        {u"<!DOCTYPE html><p>x</p>", {Block::paragraph({plain(u"x")})}},
        {u"<!-- never closed > tail", {Block::paragraph({plain(u"tail")})}},
        {u"a<!-- never closed", {Block::paragraph({plain(u"a")})}},
        {u"<P>One</P><H2>Two</H2>", {Block::paragraph({plain(u"One")}), Block::heading(2, {plain(u"Two")})}},
        {u"<blockquote>x</blockquote>", {Block::paragraph({plain(u"x")})}},
        {u"<p class=\"arabic Translation\">q</p><p class=arabic>r</p>",
         {Block::quote({plain(u"q")}), Block::paragraph({plain(u"r")})}},
        {u"<ol><li>a</li><li><p>b</p><p>c</p></li></ol>",
         {Block::list(true, {{plain(u"a")}, {plain(u"b\nc")}})}},
        {u"<li>x</li>", {Block::list(false, {{plain(u"x")}})}},
        {u"<ol><li>a<ul><li>b</li></ul></li><li>c</li></ol>",
         {Block::list(true, {{plain(u"a")}}), Block::list(false, {{plain(u"b")}}),
          Block::list(false, {{plain(u"c")}})}},
        {u"<ul>x<li>a</li></ul>", {Block::paragraph({plain(u"x")}), Block::list(false, {{plain(u"a")}})}},
        {u"<ul></ul><ol>", {}},
        {u"<b>bold</b> plain", {Block::paragraph({bold(u"bold"), plain(u" plain")})}},
        {u"<b><b>x</b>y</b></b></b>z", {Block::paragraph({bold(u"xy"), plain(u"z")})}},
        {u"<strong><em>a</em></strong>", {Block::paragraph({SurahInfoRun(u"a"_qs, true, true)})}},
        {u"**a** b **c**", {Block::paragraph({bold(u"a"), plain(u" b "), bold(u"c")})}},
        {u"**a b", {Block::paragraph({plain(u"**a b")})}},
        {u"<i>**a</i> b**", {Block::paragraph({SurahInfoRun(u"a"_qs, true, true), bold(u" b")})}},
        {u"<br>line<br>next<br>", {Block::paragraph({plain(u"line\nnext")})}},
        {u"a\r\n b\u00A0 c", {Block::paragraph({plain(u"a b\u00A0 c")})}},
        // Unknown tags are dropped with their attributes; their text stays plain.
        {u"<a href=\"javascript:x\">link</a><img src=x onerror=y><script>s()</script>",
         {Block::paragraph({plain(u"links()")})}},
        {u"</ p>< p>x", {Block::paragraph({plain(u"< p>x")})}},
        {u"<h7>t</h7><h3>u", {Block::paragraph({plain(u"t")}), Block::heading(3, {plain(u"u")})}},
    };
    for (const Case& c : cases) {
        // The input is added to the message because the compared expressions read the same for
        // each row.
        EXPECT_EQ(SurahInfoHTML::parse(QString::fromUtf16(c.html)), c.blocks)
            << QString::fromUtf16(c.html).toStdString();
    }
}

TEST(SurahInfoHTMLTest, PlainTextJoinsRunsAndListItems) {
    // Runs join without a separator and items with a line break, so the bold "b" follows "a"
    // directly and "c" starts a new line.
    EXPECT_EQ(Block::list(false, {{plain(u"a"), bold(u"b")}, {plain(u"c")}}).plainText(), u"ab\nc"_qs);
    EXPECT_EQ(Block::heading(1, {plain(u"x "), bold(u"y")}).plainText(), u"x y"_qs);
}

TEST(SurahInfoHTMLTest, HostileShapesKeepTheirMeaningAtSize) {
    // Shapes built to hit a worst case, at a size where a quadratic step would show; how long they take is
    // measured by the benchmark.
    constexpr int n = 60000;
    // Expects a single run, so the parser must merge the many pieces of literal text it meets into
    // one.
    const auto literal = [](const QString& text) { return std::vector{Block::paragraph({SurahInfoRun(text)})}; };
    struct Case {
        const char* name;
        QString html;
        std::vector<Block> blocks;
    };
    // In "unclosed comments" a comment without "-->" ends at its next ">", so each repeat vanishes
    // by itself. In "markers in bold runs" the count is even, so the 60000 markers pair up around
    // nothing and leave no block; an odd count would leave one without a partner.
    const Case cases[] = {
        {"unclosed tags with quotes", u"<a'"_qs.repeated(n), literal(u"<a'"_qs.repeated(n))},
        {"unclosed tags", u"<b"_qs.repeated(n), literal(u"<b"_qs.repeated(n))},
        {"unclosed comments", u"<!-- >"_qs.repeated(n), {}},
        {"entities without end", u"&#x4"_qs.repeated(n), literal(u"&#x4"_qs.repeated(n))},
        {"entities", u"&amp;"_qs.repeated(n), literal(u"&"_qs.repeated(n))},
        {"blank bold runs", u"<b> </b> "_qs.repeated(n), {}},
        {"blank bold runs around text", u"<b> </b> "_qs.repeated(n) + u"x"_qs + u" <b> </b>"_qs.repeated(n),
         literal(u"x"_qs)},
        {"markers in bold runs", u"<b>**</b>"_qs.repeated(n), {}},
        {"empty paragraphs", u"<p></p>"_qs.repeated(n), {}},
        {"list items", u"<li>x"_qs.repeated(n),
         {Block::list(false, std::vector<std::vector<SurahInfoRun>>(n, {plain(u"x")}))}},
    };
    for (const Case& c : cases) {
        // The name stands for the input in the message, as the inputs are at least 120000
        // characters long.
        EXPECT_EQ(SurahInfoHTML::parse(c.html), c.blocks) << c.name;
    }
}

TEST(SurahInfoHTMLTest, BoldMarkersAreCountedAsTheyAreSplit) {
    struct Case {
        const char16_t* html;
        std::vector<Block> blocks;
    };
    // Markers are taken two asterisks at a time from the left. In "***a**" the first two open, the
    // third is text and the last two close, which gives a bold "*a". "***" and "a***b" hold one
    // marker each, which has no partner and stays text. In the last row the marker inside "<b>"
    // pairs with the one after x, so markers are counted across runs and not within each.
    const Case cases[] = {
        {u"***a**", {Block::paragraph({bold(u"*a")})}},
        {u"****", {}},
        {u"***", {Block::paragraph({plain(u"***")})}},
        {u"a***b", {Block::paragraph({plain(u"a***b")})}},
        {u"<b>**</b>x**", {Block::paragraph({bold(u"x")})}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SurahInfoHTML::parse(QString::fromUtf16(c.html)), c.blocks)
            << QString::fromUtf16(c.html).toStdString();
    }
}

} // namespace
