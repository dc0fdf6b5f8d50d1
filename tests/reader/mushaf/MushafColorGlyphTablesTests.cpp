/*
 * Builds small COLR and CPAL font tables byte by byte, checks how MushafColorGlyphTables reads or
 * refuses them, and checks which palette and ink MushafColorGlyphPalette then chooses. A test
 * takes the well-formed pair kColr and kCpal, or a copy with some fields changed, serialises it
 * with bytes(), sometimes cuts the result short, and hands it to the reader. The shared pair is
 * constant and changes go into copies, so no test depends on another having run. One further test
 * reads the tables of an installed font, and is skipped where that font is absent.
 */
#include "reader/mushaf/MushafColorGlyphPalette.h"
#include "reader/mushaf/MushafColorGlyphTables.h"
#include "support/TestFonts.h"

#include <QFile>
#include <QRawFont>
#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace tarvilo;
using ParseError = MushafColorGlyphTables::ParseError;

namespace {

// Writes the high byte first, the order font tables use. Bits above the low 16 are dropped
// silently, so a count of 0x10000 would be written as 0.
void put16(QByteArray& bytes, quint64 value) {
    bytes.append(static_cast<char>((value >> 8) & 0xFF)).append(static_cast<char>(value & 0xFF));
}
void put32(QByteArray& bytes, quint64 value) {
    put16(bytes, (value >> 16) & 0xFFFF);
    put16(bytes, value & 0xFFFF);
}

// Names a run of consecutive layer records: {9, 2, 1} takes one layer starting at index 2. Runs of
// different glyphs may overlap.
struct BaseGlyph {
    quint16 glyph;
    quint16 firstLayer;
    quint16 layerCount;
};

/// A 'COLR' table: header, base glyph records, layer records (glyph, palette entry) in that order.
struct Colr {
    quint16 version = 0;
    std::vector<BaseGlyph> baseGlyphs;
    std::vector<std::pair<quint16, quint16>> layers;
    // The optional fields override what the header claims without adding or removing any records,
    // which is how a test makes a header that disagrees with its data. Left unset, each is worked
    // out from the vectors.
    std::optional<quint64> baseCount;
    std::optional<quint64> baseOffset;
    std::optional<quint64> layerOffset;
    std::optional<quint64> layerCount;

    QByteArray bytes() const {
        QByteArray table;
        put16(table, version);
        put16(table, baseCount.value_or(baseGlyphs.size()));
        put32(table, baseOffset.value_or(14));
        // The layers follow the 14-byte header and the 6-byte base records, so two base glyphs put
        // them at 14 + 12 = 26.
        put32(table, layerOffset.value_or(14 + 6 * baseGlyphs.size()));
        put16(table, layerCount.value_or(layers.size()));
        for (const BaseGlyph& base : baseGlyphs) {
            put16(table, base.glyph);
            put16(table, base.firstLayer);
            put16(table, base.layerCount);
        }
        for (const auto& [glyph, entry] : layers) {
            put16(table, glyph);
            put16(table, entry);
        }
        return table;
    }
};

/// A 'CPAL' table: header, first colour record of each palette, colour records (as stored: B, G, R, A).
struct Cpal {
    quint16 version = 0;
    quint16 entries = 0;
    // Indexes into records, not byte offsets. Each palette takes `entries` records from its start,
    // so palettes can share records.
    std::vector<quint16> paletteStarts;
    std::vector<std::array<quint8, 4>> records;
    std::optional<quint64> paletteCount;
    std::optional<quint64> recordCount;
    std::optional<quint64> recordOffset;

    QByteArray bytes() const {
        QByteArray table;
        put16(table, version);
        put16(table, entries);
        put16(table, paletteCount.value_or(paletteStarts.size()));
        put16(table, recordCount.value_or(records.size()));
        // The 12-byte header is followed by one 2-byte start per palette, so two palettes put the
        // colour records at byte 16.
        put32(table, recordOffset.value_or(12 + 2 * paletteStarts.size()));
        for (const quint16 start : paletteStarts) {
            put16(table, start);
        }
        for (const auto& record : records) {
            for (const quint8 byte : record) {
                table.append(static_cast<char>(byte));
            }
        }
        return table;
    }
};

Colr makeColr(std::vector<BaseGlyph> baseGlyphs, std::vector<std::pair<quint16, quint16>> layers) {
    Colr table;
    table.baseGlyphs = std::move(baseGlyphs);
    table.layers = std::move(layers);
    return table;
}

Cpal makeCpal(quint16 entries, std::vector<quint16> paletteStarts,
              std::vector<std::array<quint8, 4>> records) {
    Cpal table;
    table.entries = entries;
    table.paletteStarts = std::move(paletteStarts);
    table.records = std::move(records);
    return table;
}

// Glyph 7 is drawn from layers 20 and 21, glyph 9 from layer 22. Entry 0xFFFF lies outside the
// two-entry palettes of kCpal, yet must be accepted and handed back unchanged.
const Colr kColr = makeColr({{7, 0, 2}, {9, 2, 1}}, {{20, 1}, {21, 0xFFFF}, {22, 0}});
const Cpal kCpal = makeCpal(2, {0, 1}, {{1, 2, 3, 4}, {10, 20, 30, 40}, {1, 2, 3, 4}});

// An empty result means the tables were accepted. Only ParseError is caught, so any other
// exception fails the calling test instead of passing for a refusal.
std::optional<ParseError> parseError(const QByteArray& colr, const QByteArray& cpal) {
    try {
        MushafColorGlyphTables tables(colr, cpal);
        return std::nullopt;
    } catch (const ParseError& error) {
        return error;
    }
}

QByteArray cut(const QByteArray& bytes, qsizetype size) {
    return bytes.left(size);
}

TEST(MushafColorGlyphTablesTest, ReadsLayersAndPalettesThatShareRecords) {
    Colr colr = kColr;
    // The new run starts at layer 1, so glyph 7 now gives layers 21 and 22 instead of 20 and 21.
    // It still counts as one glyph, which makes the total three from four records.
    colr.baseGlyphs.push_back({7, 1, 2}); // a later record for glyph 7 wins
    colr.baseGlyphs.push_back({11, 0, 0});
    const MushafColorGlyphTables tables(colr.bytes(), kCpal.bytes());

    ASSERT_TRUE(tables.layers(7));
    EXPECT_EQ(std::vector<MushafColorGlyphTables::Layer>(tables.layers(7)->begin(), tables.layers(7)->end()),
              (std::vector<MushafColorGlyphTables::Layer>{{21, 0xFFFF}, {22, 0}}));
    ASSERT_TRUE(tables.layers(9));
    EXPECT_EQ(tables.layers(9)->size(), 1u);
    ASSERT_TRUE(tables.layers(11)) << "a colour record without layers is kept";
    EXPECT_TRUE(tables.layers(11)->empty());
    EXPECT_FALSE(tables.layers(20)) << "a layer glyph has no colour record of its own";
    EXPECT_EQ(tables.colorGlyphCount(), 3u);

    // Palettes index one list of colour records: palette 1 starts where palette 0's second entry is.
    EXPECT_EQ(tables.paletteCount(), 2);
    EXPECT_EQ(tables.paletteEntryCount(), 2);
    const MushafColorGlyphTables::RGBA stored{30, 20, 10, 40}; // stored as bytes 10 20 30 40
    EXPECT_EQ(tables.palette(0), (std::vector<MushafColorGlyphTables::RGBA>{{3, 2, 1, 4}, stored}));
    // Palette 1 takes records 1 and 2, and record 2 repeats record 0, so it holds the colours of
    // palette 0 in reverse.
    EXPECT_EQ(tables.palette(1), (std::vector<MushafColorGlyphTables::RGBA>{stored, {3, 2, 1, 4}}));
    // There are two palettes of two entries, so index 2 is out of range in either position and
    // gives no colour rather than an error.
    EXPECT_EQ(tables.color(1, 2), std::nullopt);
    EXPECT_EQ(tables.color(2, 0), std::nullopt);

    Cpal version1 = kCpal;
    version1.version = 1;
    Colr colrVersion1 = kColr;
    colrVersion1.version = 1;
    EXPECT_EQ(MushafColorGlyphTables(colrVersion1.bytes(), version1.bytes()),
              MushafColorGlyphTables(kColr.bytes(), kCpal.bytes()))
        << "version 1 tables are read through their version 0 part";
}

TEST(MushafColorGlyphTablesTest, RefusesMalformedTablesWithoutReadingPastTheirEnd) {
    const QByteArray colr = kColr.bytes();
    const QByteArray cpal = kCpal.bytes();
    const auto truncatedColr = ParseError::truncated(QStringLiteral("COLR"));
    const auto truncatedCpal = ParseError::truncated(QStringLiteral("CPAL"));
    // The change is applied to a copy before it is serialised, so counts and offsets without an
    // override follow it: clearing paletteStarts also writes a palette count of 0 and moves the
    // records to byte 12.
    const auto colrWith = [](auto change) {
        Colr table = kColr;
        change(table);
        return table.bytes();
    };
    const auto cpalWith = [](auto change) {
        Cpal table = kCpal;
        change(table);
        return table.bytes();
    };

    struct Case {
        const char* name;
        QByteArray colr;
        QByteArray cpal;
        std::optional<ParseError> error;
    };
    // The version is judged before the header length: 4 bytes of version 2 are unsupported, while
    // 13 bytes of version 0 are truncated. Offsets near 2^32 catch sums that wrap: 0xFFFFFFFE plus
    // 12 bytes of base records is 10 in 32 bits, which would seem to fit. Runs are held to the
    // declared count too: palette start 2 plus 2 entries needs 4 records where there are 3.
    const Case cases[] = {
        {"COLR of one byte", cut(colr, 1), cpal, truncatedColr},
        {"COLR header of 13 bytes", cut(colr, 13), cpal, truncatedColr},
        {"COLR version 2 in 4 bytes", cut(colrWith([](Colr& t) { t.version = 2; }), 4), cpal,
         ParseError::unsupportedVersion(QStringLiteral("COLR"), 2)},
        {"base records past the end", cut(colr, 14 + 6 + 3), cpal, truncatedColr},
        {"base record offset near 2^32", colrWith([](Colr& t) { t.baseOffset = 0xFFFFFFFEu; }), cpal,
         truncatedColr},
        {"layers beyond the layer count", colrWith([](Colr& t) { t.baseGlyphs[1].layerCount = 2; }), cpal,
         truncatedColr},
        {"layer records past the end", cut(colr, colr.size() - 1), cpal, truncatedColr},
        {"layer record offset near 2^32", colrWith([](Colr& t) { t.layerOffset = 0xFFFFFFFCu; }), cpal,
         truncatedColr},
        {"huge base glyph count", colrWith([](Colr& t) { t.baseCount = 0xFFFF; }), cpal, truncatedColr},
        {"huge layer count, records missing", colrWith([](Colr& t) {
             t.layerCount = 0xFFFF;
             // 0xFFF0 + 0x000F = 0xFFFF, exactly the declared layer count. The run passes that
             // check, so only comparing with the table's real size can refuse it.
             t.baseGlyphs[1] = {9, 0xFFF0, 0x000F};
         }),
         cpal, truncatedColr},
        {"COLR checked before CPAL", cut(colr, 3), QByteArray(), truncatedColr},
        {"CPAL of one byte", colr, cut(cpal, 1), truncatedCpal},
        {"CPAL version 2", colr, cpalWith([](Cpal& t) { t.version = 2; }),
         ParseError::unsupportedVersion(QStringLiteral("CPAL"), 2)},
        {"CPAL header of 11 bytes", colr, cut(cpal, 11), truncatedCpal},
        {"one palette in 12 bytes", colr, cut(cpalWith([](Cpal& t) { t.paletteStarts = {0}; }), 12),
         truncatedCpal},
        {"huge palette count", colr, cpalWith([](Cpal& t) { t.paletteCount = 0xFFFF; }), truncatedCpal},
        {"palette beyond the colour records", colr, cpalWith([](Cpal& t) { t.paletteStarts[1] = 2; }),
         truncatedCpal},
        {"colour records past the end", colr, cut(cpal, cpal.size() - 1), truncatedCpal},
        {"colour record offset near 2^32", colr, cpalWith([](Cpal& t) { t.recordOffset = 0xFFFFFFFFu; }),
         truncatedCpal},
        {"huge colour count, records missing", colr, cpalWith([](Cpal& t) {
             t.recordCount = 0xFFFF;
             // 0xFF00 plus 2 entries stays below the declared 0xFFFF records, so again only the
             // table's real size shows that they are missing.
             t.paletteStarts[1] = 0xFF00;
         }),
         truncatedCpal},
        {"12 bytes without palettes", colr, cut(cpalWith([](Cpal& t) { t.paletteStarts.clear(); }), 12),
         std::nullopt},
        {"palettes of no entries", colr, cpalWith([](Cpal& t) {
             t.entries = 0;
             t.paletteStarts = {0, 0};
             t.records.clear();
             // With no entries no colour record is ever needed, so even an offset far outside the
             // table must not cause a refusal.
             t.recordOffset = 0xFFFFFFFFu;
         }),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseError(c.colr, c.cpal), c.error);
    }
    // The header still declares three colour records that were cut off, but no palette refers to
    // them, so the table is accepted with zero palettes.
    EXPECT_EQ(MushafColorGlyphTables(colr, cut(cpalWith([](Cpal& t) { t.paletteStarts.clear(); }), 12))
                  .paletteCount(),
              0);
}

TEST(MushafColorGlyphTablesTest, ParsesTheSystemColourQuranFont) {
    const QString path = test::TestFonts::amiriQuranColored();
    if (!QFile::exists(path)) {
        GTEST_SKIP() << "fonts-hosny-amiri is not installed (" << path.toStdString() << ")";
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The size of 100 pixels has no bearing on the raw tables read below.
    const QRawFont raw(file.readAll(), 100);
    ASSERT_TRUE(raw.isValid());
    const MushafColorGlyphTables tables(raw.fontTable("COLR"), raw.fontTable("CPAL"));
    // As the font's build lists them: 614 colour glyphs, one palette of four colours.
    EXPECT_EQ(tables.colorGlyphCount(), 614u);
    EXPECT_EQ(tables.paletteCount(), 1);
    EXPECT_EQ(tables.palette(0), (std::vector<MushafColorGlyphTables::RGBA>{
                                     {0xCC, 0x33, 0x33, 0xFF},
                                     {0x00, 0xA5, 0x50, 0xFF},
                                     {0xEE, 0x99, 0x33, 0xFF},
                                     {0x33, 0x66, 0x99, 0xFF},
                                 }));
}

TEST(MushafColorGlyphPaletteTest, ChoosesThePaletteByThemeAndTajweed) {
    struct Case {
        TarviloThemeID theme;
        bool tajweed;
        int palette;
    };
    // Light and sepia share a palette, dark uses the one after it, and turning tajweed off moves
    // the choice up by three: dark without tajweed is 1 + 3 = 4.
    const Case cases[] = {
        {TarviloThemeID::light, true, 0},  {TarviloThemeID::sepia, true, 0},
        {TarviloThemeID::dark, true, 1},   {TarviloThemeID::light, false, 3},
        {TarviloThemeID::sepia, false, 3}, {TarviloThemeID::dark, false, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MushafColorGlyphPalette::index(c.theme, c.tajweed), c.palette)
            << c.theme.rawValue().toStdString() << " " << c.tajweed;
    }
}

TEST(MushafColorGlyphPaletteTest, FallsBackToTheForegroundOutsideThePaletteAndForTheTextColour) {
    // Palette 0: entry 0 black, entry 1 red, entry 2 black again; palette 1: entry 0 red, entry 1 black.
    const Cpal cpal = makeCpal(3, {0, 1}, {{0, 0, 0, 255}, {0, 0, 255, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}});
    const MushafColorGlyphTables tables(kColr.bytes(), cpal.bytes());
    const auto ink = MushafColorGlyphInk::ink();
    const auto red = MushafColorGlyphInk::palette({255, 0, 0, 255});
    const auto black = MushafColorGlyphInk::palette({0, 0, 0, 255});

    struct Case {
        int entry;
        int palette;
        MushafColorGlyphInk expected;
    };
    // The text colour is whatever entry 0 of the same palette holds, not black as such. Entry 2 of
    // palette 0 is black like its entry 0 and becomes ink, while entry 1 of palette 1 is black
    // beside a red entry 0 and keeps its colour. Negative or too large entries and palettes also
    // give ink.
    const Case cases[] = {
        {1, 0, red},   {0, 0, ink}, {2, 0, ink}, {MushafColorGlyphTables::foregroundIndex, 0, ink},
        {1, 1, black}, {0, 1, ink}, {3, 0, ink}, {-1, 0, ink},
        {1, -1, ink},  {1, 2, ink},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MushafColorGlyphPalette::ink(c.entry, c.palette, tables), c.expected)
            << "entry " << c.entry << " palette " << c.palette;
    }
}

} // namespace
