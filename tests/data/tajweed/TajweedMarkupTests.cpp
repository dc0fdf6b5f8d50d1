/*
 * Feeds single marked-up words to the parser and checks the plain text with its spans, or the
 * exact message of the refusal. Both tests are table driven: a row gives the markup and the
 * expected outcome. The word location passed to the parser is seen again just in the error
 * messages, as a prefix. Positions, in spans and in messages alike, count Unicode scalars and not
 * UTF-16 units.
 */
#include "data/mushaf/VarozaVmportError.h"
#include "data/tajweed/TajweedMarkup.h"

#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

using Span = TajweedMarkup::Span;

TEST(TajweedMarkupTest, ParsesTextAndSpans) {
    struct Case {
        QString markup;
        QString text;
        std::vector<Span> spans;
    };
    // Spans are half open and ordered by start, then longer range first, then class name, not by
    // which tag opened or closed first. With b around a over "xy", b is 0 to 2 and precedes a at 0
    // to 1; when both cover "x", a precedes b. In the entity row "&" is scalar 0, the quote 1 and
    // "a" 2, which makes the span 1 to 3. A class value is taken as written, so an entity inside
    // it is not decoded.
    const Case cases[] = {
        {u""_qs, u""_qs, {}},
        {u"بِسْمِ > \" '"_qs, u"بِسْمِ > \" '"_qs, {}},
        {u"<rule class=ham_wasl>ٱ</rule>لْحَمْدُ"_qs, u"ٱلْحَمْدُ"_qs, {{0, 1, u"ham_wasl"_qs}}},
        // A letter with two marks counts three scalars.
        {u"ا<rule class=ghunnah>نَّ</rule>"_qs, u"انَّ"_qs, {{1, 4, u"ghunnah"_qs}}},
        // Nested at one place: the enclosing span first; equal ranges by class name.
        {u"<rule class=b><rule class=a>x</rule>y</rule>"_qs, u"xy"_qs, {{0, 2, u"b"_qs}, {0, 1, u"a"_qs}}},
        {u"<rule class=b><rule class=a>x</rule></rule>"_qs, u"x"_qs, {{0, 1, u"a"_qs}, {0, 1, u"b"_qs}}},
        {u"x<rule class=slnt></rule>"_qs, u"x"_qs, {{1, 1, u"slnt"_qs}}},
        // Entities: &amp; and &quot; are one scalar each, &lt; and &gt; vanish.
        {u"&amp;&lt;<rule class=k>&quot;&gt;a</rule>"_qs, u"&\"a"_qs, {{1, 3, u"k"_qs}}},
        // Quote forms and other attributes.
        {u"<rule class=\"x\">a</rule>"_qs, u"a"_qs, {{0, 1, u"x"_qs}}},
        {u"<rule class='x y'>a</rule>"_qs, u"a"_qs, {{0, 1, u"x y"_qs}}},
        {u"<rule  id=3 flag class=z>c</rule>"_qs, u"c"_qs, {{0, 1, u"z"_qs}}},
        {u"<rule class=&amp;>c</rule>"_qs, u"c"_qs, {{0, 1, u"&amp;"_qs}}},
        // Scalars beyond the basic plane count once.
        {u"😀<rule class=q>b</rule>"_qs, u"😀b"_qs, {{1, 2, u"q"_qs}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup.toStdString());
        // An exception is turned into a failure of this row, so the remaining rows still run.
        try {
            EXPECT_EQ(TajweedMarkup::parse(c.markup, u"1:1:1"_qs), (TajweedMarkup{c.text, c.spans}));
        } catch (const VarozaVmportError& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

TEST(TajweedMarkupTest, RefusesBadMarkupWithItsMessage) {
    struct Case {
        QString markup;
        QString message;
    };
    // Positions point at the "&" or "<" that starts the problem: in the "</rule >" row the opening
    // tag takes 0 to 13 and "b" 14, which gives 15. An entity name can be too long to be matched:
    // "&abcdefg;" counts as unclosed although it has a semicolon, while "&nbsp;" is closed but
    // unsupported. With two rules opened and one closed, the message reports the one left over.
    const Case cases[] = {
        {u"ab&nbsp"_qs, u"entitas tidak ditutup di posisi 2"_qs},
        {u"&abcdefg;"_qs, u"entitas tidak ditutup di posisi 0"_qs},
        {u"&nbsp;"_qs, u"entitas &nbsp; tidak didukung"_qs},
        {u"&;"_qs, u"entitas &; tidak didukung"_qs},
        {u"&#38;"_qs, u"entitas &#38; tidak didukung"_qs},
        {u"a<b>"_qs, u"tag tak dikenal di posisi 1"_qs},
        {u"x<rule"_qs, u"tag tak dikenal di posisi 1"_qs},
        {u"<rules class=a>"_qs, u"tag tak dikenal di posisi 0"_qs},
        {u"<rule class=a>b</rule >"_qs, u"tag tak dikenal di posisi 15"_qs},
        {u"<RULE class=a>"_qs, u"tag tak dikenal di posisi 0"_qs},
        {u"<rule class=a"_qs, u"tag <rule tidak ditutup"_qs},
        {u"</rule>"_qs, u"penutup </rule> tanpa pembuka"_qs},
        {u"<rule class=a><rule class=b>x</rule>"_qs, u"1 tag <rule> tidak ditutup"_qs},
        {u"<rule>x</rule>"_qs, u"tag <rule tanpa atribut class"_qs},
        {u"<rule id=1>x</rule>"_qs, u"tag <rule tanpa atribut class"_qs},
        {u"<rule class = x>y</rule>"_qs, u"atribut class kosong"_qs},
        {u"<rule class=>y</rule>"_qs, u"atribut class kosong"_qs},
        {u"<rule class=\"\">y</rule>"_qs, u"atribut class kosong"_qs},
        {u"<rule class=\"x>y</rule>"_qs, u"kutip atribut tidak ditutup"_qs},
        {u"<rule class=\">y"_qs, u"kutip atribut tidak ditutup"_qs},
        // Quotes are not honoured when looking for the end of the tag.
        {u"<rule data=\"a>b\" class=z>c</rule>"_qs, u"kutip atribut tidak ditutup"_qs},
        // The position counts scalars of the input, not UTF-16 units.
        {u"😀<x>"_qs, u"tag tak dikenal di posisi 1"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup.toStdString());
        try {
            // The result is dropped because returning at all is the failure here; the next line
            // reports it.
            TajweedMarkup::parse(c.markup, u"2:255:7"_qs);
            ADD_FAILURE() << "parsed";
        } catch (const VarozaVmportError& error) {
            EXPECT_EQ(error, VarozaVmportError::malformed(u"tajwid 2:255:7: "_qs + c.message));
        }
    }
}

} // namespace
