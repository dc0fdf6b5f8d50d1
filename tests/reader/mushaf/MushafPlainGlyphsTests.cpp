/*
 * Checks that words laid out without Qt's text layout match what Qt gives for them, and that fonts
 * or texts where this could differ are refused. The reference line comes from qtLine, and
 * expectSameLine compares the two. One test walks real pages when an edition is available, and
 * another patches hand-built layout tables into a fixture font, registers it and checks which
 * texts are still accepted. The remaining tests cover which characters qualify and how the width
 * and glyph-run caches share one shaping.
 */
#include "platform/FontRegistrar.h"
#include "reader/mushaf/MushafGlyphRunCache.h"
#include "reader/mushaf/MushafNamedFont.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/mushaf/MushafPlainGlyphs.h"
#include "reader/mushaf/MushafSingleLine.h"
#include "reader/mushaf/MushafTextWidthCache.h"
#include "support/RealMushafEdition.h"
#include "support/TestFonts.h"

#include <QFile>
#include <QGlyphRun>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace tarvilo;
using test::TestFonts;

namespace {

// Reference lines use the glyph-run cache's own shaping size, so that an advance divided by `size`
// can be compared exactly with the width cache's unit width.
constexpr int size = MushafGlyphRunCache::shapingSize;

/// `text` laid out by Qt's line layout in `font`, in the form MushafPlainGlyphs gives.
MushafPlainGlyphs::Line qtLine(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    const QTextLine line = layOutSingleLine(layout);
    MushafPlainGlyphs::Line result;
    if (!line.isValid()) {
        return result;
    }
    // Qt gives glyph positions relative to the layout, with y measured down to the baseline.
    // Subtracting the line's left edge and baseline makes a glyph that sits on the baseline at the
    // start of the line come out as (0, 0).
    const QPointF origin(line.x(), line.y() + line.ascent());
    // Qt may split one text into several runs. Joining them in order keeps `glyphs` and
    // `positions` parallel: entry i of one belongs to entry i of the other.
    for (const QGlyphRun& run : line.glyphRuns()) {
        result.glyphs += run.glyphIndexes();
        for (const QPointF& position : run.positions()) {
            result.positions.push_back(position - origin);
        }
    }
    result.advance = line.horizontalAdvance();
    return result;
}

// The advance has to match exactly, with no tolerance, because a cached width may come from either
// way of laying out. The checks are EXPECT rather than ASSERT, so one mismatch still lets the
// other fields be reported.
void expectSameLine(const MushafPlainGlyphs::Line& plain, const MushafPlainGlyphs::Line& qt) {
    EXPECT_EQ(plain.glyphs, qt.glyphs);
    EXPECT_EQ(plain.positions, qt.positions);
    EXPECT_EQ(plain.advance, qt.advance);
}

TEST(MushafPlainGlyphsTest, LaysTheRealPageWordsOutAsQtDoes) {
    const test::RealMushafEdition* edition = test::RealMushafEdition::shared();
    if (edition == nullptr) {
        GTEST_SKIP() << "TARVILO_QUL_EXPORT does not name a QUL export folder";
    }
    const std::shared_ptr<MushafPageFontRegistry> fonts = edition->makeFonts();
    // Page 1's font has no state-machine substitutions at all, the others the ones every later page has.
    for (const qint64 page : {1, 2, 77, 300, 604}) {
        SCOPED_TRACE(page);
        const std::optional<QString> name = fonts->fontName(page);
        ASSERT_TRUE(name);
        const QFont font = MushafNamedFont::font(*name, size);
        // Built once per page and reused for all its words. Usability is asserted first, so that a
        // refused word below points to the text and not to the font as a whole.
        const MushafPlainGlyphs plain(QRawFont::fromFont(font));
        ASSERT_TRUE(plain.isUsable());
        for (const MushafWord& word : edition->page(page).words()) {
            SCOPED_TRACE(word.glyphCode.toStdString());
            const std::optional<MushafPlainGlyphs::Line> line = plain.layOut(word.glyphCode);
            ASSERT_TRUE(line) << "every word of the page is laid out straight from the font";
            expectSameLine(*line, qtLine(font, word.glyphCode));
        }
    }
    fonts->unregisterAll();
}

/// Big-endian bytes of a font table.
struct Bytes {
    QByteArray data;
    // Keeps only the low 16 bits, so negative values are written in two's complement: -1 becomes
    // FF FF. Every writer returns the object itself so that a table can be written as one chain.
    Bytes& u16(int value) {
        data.append(char((value >> 8) & 0xFF)).append(char(value & 0xFF));
        return *this;
    }
    Bytes& u32(quint32 value) { return u16(int(value >> 16)).u16(int(value & 0xFFFF)); }
    // Copies exactly four bytes, so `name` must have at least four characters.
    Bytes& tag(const char* name) {
        data.append(name, 4);
        return *this;
    }
    Bytes& bytes(const QByteArray& more) {
        data.append(more);
        return *this;
    }
};

/// `font` with `extra` tables added (or replacing its own).
QByteArray withTables(const QByteArray& font, const QMap<QByteArray, QByteArray>& extra) {
    const auto read16 = [&font](int offset) {
        // The casts to quint8 matter where char is signed: without them a byte such as F4 would be
        // sign-extended and spoil the high bits. The bytes 01 F4 give 500.
        return (quint8(font[offset]) << 8) | quint8(font[offset + 1]);
    };
    const auto read32 = [&](int offset) {
        return (quint32(read16(offset)) << 16) | quint32(read16(offset + 2));
    };
    // Starting from `extra` makes its tables win, because a table of the font is copied only if
    // its tag is not taken yet. In a directory record the tag comes first, the data offset is at
    // +8 and the length at +12.
    QMap<QByteArray, QByteArray> tables = extra;
    for (int index = 0; index < read16(4); ++index) {
        const int record = 12 + 16 * index;
        const QByteArray tag = font.mid(record, 4);
        if (!tables.contains(tag)) {
            tables.insert(tag, font.mid(int(read32(record + 8)), int(read32(record + 12))));
        }
    }
    // The header carries binary-search hints based on the largest power of two not above the table
    // count. With 10 tables, power is 8 and selector 3, which gives the fields 128, 3 and 160 -
    // 128 = 32.
    int power = 1;
    int selector = 0;
    while (power * 2 <= tables.size()) {
        power *= 2;
        ++selector;
    }
    Bytes out;
    out.u32(0x00010000)
        .u16(int(tables.size()))
        .u16(power * 16)
        .u16(selector)
        .u16(int(tables.size()) * 16 - power * 16);
    Bytes body;
    // Offsets count from the start of the file, so the first table begins right after the
    // directory: at 12 + 160 = 172 for 10 tables.
    quint32 offset = 12 + 16 * quint32(tables.size());
    // QMap iterates in ascending key order, which gives the directory the sorting by tag that the
    // font format requires.
    for (auto table = tables.cbegin(); table != tables.cend(); ++table) {
        QByteArray padded = table.value();
        // Tables start on 4-byte boundaries: 10 bytes get 2 of padding, 8 get none. The padding
        // also lets the checksum loop read whole words to the end. The record still states the
        // unpadded length.
        padded.append(QByteArray((4 - padded.size() % 4) % 4, '\0'));
        quint32 sum = 0;
        for (int at = 0; at < padded.size(); at += 4) {
            sum += (quint32(quint8(padded[at])) << 24) | (quint32(quint8(padded[at + 1])) << 16) |
                   (quint32(quint8(padded[at + 2])) << 8) | quint32(quint8(padded[at + 3]));
        }
        out.bytes(table.key()).u32(sum).u32(offset).u32(quint32(table.value().size()));
        body.bytes(padded);
        offset += quint32(padded.size());
    }
    return out.data + body.data;
}

// The fixture page fonts have glyphs .notdef, space, then g1..g4 for U+FB51..U+FB54 (ids 2..5).
constexpr int g1 = 2;
constexpr int g2 = 3;
constexpr int g4 = 5;

/// A 'GSUB' whose default-script 'ccmp' feature turns `from` into `to`.
QByteArray singleSubstitution(int from, int to) {
    Bytes table;
    // The offsets 10, 30 and 44 follow from the sizes of the parts below: a 10-byte header, a
    // 20-byte script list and a 14-byte feature list. Changing one part means moving the offsets
    // after it.
    table.u16(1).u16(0).u16(10).u16(30).u16(44);
    // Script list: DFLT, whose default language system takes feature 0.
    table.u16(1).tag("DFLT").u16(8).u16(4).u16(0).u16(0).u16(0xFFFF).u16(1).u16(0);
    // Feature list: ccmp with lookup 0.
    table.u16(1).tag("ccmp").u16(8).u16(0).u16(1).u16(0);
    // Lookup list: one single substitution by delta, covering `from`.
    table.u16(1).u16(4).u16(1).u16(0).u16(1).u16(8).u16(1).u16(6).u16(to - from).u16(1).u16(1).u16(from);
    return table.data;
}

/// An AAT lookup table of format 6 listing `glyph` with `value`.
QByteArray singleLookup(int glyph, int value) {
    return Bytes().u16(6).u16(4).u16(1).u16(4).u16(0).u16(0).u16(glyph).u16(value).data;
}

/// A 'morx' of one chain holding `subtable` (type `type`), on by default.
QByteArray morxOf(int type, const QByteArray& subtable) {
    Bytes chain;
    // The chain's default flags and the subtable's feature flags are both 1, so the subtable
    // applies without any feature being requested. The lengths count their own headers, 16 bytes
    // for the chain and 12 for the subtable, and are taken from the actual size of `subtable`.
    chain.u32(1).u32(16 + 12 + quint32(subtable.size())).u32(0).u32(1);
    chain.u32(12 + quint32(subtable.size())).u32(quint32(type)).u32(1).bytes(subtable);
    return Bytes().u16(2).u16(0).u32(1).bytes(chain.data).data;
}

/// A contextual substitution whose only acting transition, taken on `glyphClass` from the starting states,
/// turns the current glyph into g2; glyph g4 is its class 4.
QByteArray contextualActingOn(int glyphClass) {
    // Classes 0 to 3 are predefined by the format, and class 1 stands for any glyph the class
    // table does not list. So `glyphClass` 1 acts on every glyph but g4, while 4 acts on g4 alone.
    constexpr int classes = 5;
    const QByteArray classTable = singleLookup(g4, 4);
    Bytes states;
    for (int state = 0; state < 2; ++state) {
        for (int index = 0; index < classes; ++index) {
            states.u16(index == glyphClass ? 1 : 0);
        }
    }
    // Two entries of four values: next state, flags, mark substitution, current substitution. FFFF
    // means no substitution, so entry 0 does nothing and entry 1 applies substitution lookup 0 to
    // the current glyph. Both go back to state 0.
    const QByteArray entries =
        Bytes().u16(0).u16(0).u16(0xFFFF).u16(0xFFFF).u16(0).u16(0).u16(0xFFFF).u16(0).data;
    // Offsets count from the start of the five-field header, which takes 20 bytes. The 16-byte
    // class table, 20 bytes of states and 16 bytes of entries then put the next parts at 36, 56
    // and 72.
    const quint32 classOffset = 20;
    const quint32 stateOffset = classOffset + quint32(classTable.size());
    const quint32 entryOffset = stateOffset + quint32(states.data.size());
    const quint32 substitutionOffset = entryOffset + quint32(entries.size());
    Bytes subtable;
    subtable.u32(classes).u32(classOffset).u32(stateOffset).u32(entryOffset).u32(substitutionOffset);
    subtable.bytes(classTable).bytes(states.data).bytes(entries);
    // One substitution lookup, g1..g4 all becoming g2.
    subtable.u32(4).u16(8).u16(g1).u16(4).u16(g2).u16(g2).u16(g2).u16(g2);
    return subtable.data;
}

TEST(MushafPlainGlyphsTest, TextsAFontsLayoutRulesMayTouchAreShapedByQt) {
    QFile file(TestFonts::pageFont(3));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray original = file.readAll();
    const QString one(QChar(0xFB51));
    const QString two(QChar(0xFB52));
    const QString four(QChar(0xFB54));
    struct Case {
        const char* name;
        QMap<QByteArray, QByteArray> tables;
        bool usable;
        /// The texts laid out straight from the font and the ones left to Qt.
        QStringList plain;
        QStringList shaped;
        /// The unit width of U+FB51 as the width cache measures it (g1 is 750 units, g2 500).
        qreal oneWidth;
    };
    // `oneWidth` shows whether Qt really applied the patched table: 0.5 means g1 became g2, 0.75
    // that it stayed. The damaged machine is cut to 30 bytes, inside its class table, so its state
    // offset of 36 points past the end although the lengths around it are consistent.
    const Case cases[] = {
        {"no layout tables", {}, true, {one, two + one, four}, {}, 0.75},
        {"a substitution", {{"GSUB", singleSubstitution(g1, g2)}}, false, {}, {one, two}, 0.5},
        {"positioning", {{"GPOS", Bytes().u16(1).u16(0).u16(0).u16(0).u16(0).data}}, false, {}, {one}, 0.75},
        {"a non-contextual substitution",
         {{"morx", morxOf(4, singleLookup(g1, g2))}},
         true,
         {two, four},
         {one, two + one},
         0.5},
        {"a machine acting on any glyph",
         {{"morx", morxOf(1, contextualActingOn(1))}},
         false,
         {},
         {two},
         0.5},
        {"a machine acting on its own class",
         {{"morx", morxOf(1, contextualActingOn(4))}},
         true,
         {one, two},
         {four},
         0.75},
        {"a damaged machine", {{"morx", morxOf(1, contextualActingOn(4).left(30))}}, false, {}, {one}, 0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("p3.ttf"));
        QFile patched(path);
        ASSERT_TRUE(patched.open(QIODevice::WriteOnly));
        patched.write(withTables(original, c.tables));
        // Closing writes out buffered data, so the complete font is on disk before it is
        // registered by path.
        patched.close();
        const std::optional<MushafPageFontRegistry::Registration> registration =
            MushafPageFontRegistry::registerFont(path);
        ASSERT_TRUE(registration);
        {
            // This block ends the cache scopes and destroys the font objects before the font is
            // unregistered below. Each case starts with new scopes, so no width or run carries
            // over from a font patched differently.
            MushafTextWidthCache::WorkerScope widths;
            MushafGlyphRunCache::WorkerScope glyphRuns;
            const QFont font = MushafNamedFont::font(registration->name, size);
            const MushafPlainGlyphs plain(QRawFont::fromFont(font));
            EXPECT_EQ(plain.isUsable(), c.usable);
            for (const QString& text : c.plain) {
                const std::optional<MushafPlainGlyphs::Line> line = plain.layOut(text);
                ASSERT_TRUE(line) << text.size();
                expectSameLine(*line, qtLine(font, text));
            }
            for (const QString& text : c.shaped) {
                EXPECT_FALSE(plain.layOut(text)) << text.size();
            }
            const qreal width = widths.cache().unitWidth(one, registration->name);
            EXPECT_NEAR(width, c.oneWidth, 1e-4);
            // The first check ties the width to the font's design units and allows for rounding.
            // This one is exact: the cache must give the same number as Qt's layout, whichever way
            // the text was laid out.
            EXPECT_EQ(width, qtLine(font, one).advance / size);
        }
        MushafPageFontRegistry::unregisterFont(*registration);
    }
}

TEST(MushafPlainGlyphsTest, OnlyArabicLettersThatJoinNothingAreLaidOutStraight) {
    ASSERT_TRUE(FontRegistrar::shared().registerFile(TestFonts::pageFont(1)));
    const QFont font = MushafNamedFont::font(TestFonts::pagePostScriptName(1), size);
    const MushafPlainGlyphs plain(QRawFont::fromFont(font));
    // With a usable font, each refusal below is due to the text alone.
    ASSERT_TRUE(plain.isUsable());
    struct Case {
        QString text;
        bool plain;
    };
    const Case cases[] = {
        {QStringLiteral(u"\uFB51\uFB52\uFB53"), true},
        {QStringLiteral(u"\uFB51 \uFB52"), false},      // a space
        {QStringLiteral(u"\uFB51\u064E"), false},       // a mark
        {QStringLiteral(u"\u0628"), false},             // a joining letter (and missing)
        {QStringLiteral(u"\uFB51\u200D\uFB52"), false}, // a joiner
        {QStringLiteral(u"\uFB55"), false},             // a letter the font lacks
        {QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(plain.layOut(c.text).has_value(), c.plain);
    }
    FontRegistrar::shared().unregisterFile(TestFonts::pageFont(1));
}

TEST(MushafPlainGlyphsTest, ATextIsShapedOnceForItsWidthAndItsGlyphs) {
    ASSERT_TRUE(FontRegistrar::shared().registerFile(TestFonts::pageFont(1)));
    const QString name = TestFonts::pagePostScriptName(1);
    {
        // Both scopes must be alive together, since measuring through the width cache also adds to
        // the glyph-run cache's count of shaped texts.
        MushafTextWidthCache::WorkerScope widths;
        MushafGlyphRunCache::WorkerScope glyphRuns;
        QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        // A plain text, drawn first, and one Qt must shape (U+0628 is missing and joins), measured first.
        const QString plain = QStringLiteral(u"\uFB52\uFB51");
        const QString shaped = QStringLiteral(u"\u0628");
        glyphRuns.cache().draw(painter, name, plain, 20, QPointF(10, 50), Qt::black);
        EXPECT_EQ(glyphRuns.cache().shapedCount(), 1u);
        // Measured after the draw, so the width should come from the run already kept; the count
        // of 2 further down includes this call. The 750 and 500 units quoted earlier belong to
        // page font 3 and do not apply to page font 1 used here.
        EXPECT_NEAR(widths.cache().unitWidth(plain, name), 0.75, 1e-6);
        const qreal shapedWidth = widths.cache().unitWidth(shaped, name);
        EXPECT_NEAR(shapedWidth, 0.5, 1e-6) << "the missing glyph's advance";
        EXPECT_EQ(glyphRuns.cache().shapedCount(), 2u);
        glyphRuns.cache().draw(painter, name, shaped, 20, QPointF(10, 50), Qt::black);
        // Emptying only the width cache forces both widths to be worked out again. The count
        // staying at 2 shows that they come from the glyph runs and not from a new shaping.
        widths.cache().clear();
        EXPECT_EQ(widths.cache().unitWidth(plain, name), 0.75);
        EXPECT_EQ(widths.cache().unitWidth(shaped, name), shapedWidth);
        EXPECT_EQ(glyphRuns.cache().shapedCount(), 2u) << "measured again from the kept runs";
    }
    FontRegistrar::shared().unregisterFile(TestFonts::pageFont(1));
}

} // namespace
