// Feeds arbitrary bytes to the colour glyph table parser (and to the font name reader) and checks what
// must hold whatever the input: a parse either throws a ParseError or gives tables whose every layer and
// colour can be read back, and the memory taken stays in proportion to the input.
//
// Input: a 32-bit big-endian length n, then n bytes of 'COLR' table, then the 'CPAL' table (the rest).
// A shorter input gives the COLR table only and an empty CPAL table.

#include "FuzzRequire.h"
#include "platform/OpenTypeNameTable.h"
#include "reader/mushaf/MushafColorGlyphPalette.h"
#include "reader/mushaf/MushafColorGlyphTables.h"

#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace tarvilo;
using tarvilo::fuzz::require;

namespace {

void check(const MushafColorGlyphTables& tables, qsizetype inputSize) {
    const std::vector<quint16> glyphs = tables.colorGlyphs();
    require(glyphs.size() == tables.colorGlyphCount(), "colour glyphs miscounted");
    require(glyphs.size() * 6 <= static_cast<std::size_t>(inputSize), "more colour glyphs than records");
    for (const quint16 glyph : glyphs) {
        const auto layers = tables.layers(glyph);
        require(layers.has_value(), "a listed colour glyph without layers");
        for (const MushafColorGlyphTables::Layer& layer : *layers) {
            require(layer.paletteIndex >= 0 && layer.paletteIndex <= 0xFFFF, "palette entry out of range");
            MushafColorGlyphPalette::ink(layer.paletteIndex, 0, tables);
        }
    }

    const int entries = tables.paletteEntryCount();
    for (int palette = 0; palette < tables.paletteCount(); ++palette) {
        require(static_cast<int>(tables.palette(palette).size()) == entries, "palette of the wrong size");
        for (int entry = 0; entry < entries; ++entry) {
            require(tables.color(palette, entry).has_value(), "entry in range without a colour");
        }
        require(!tables.color(palette, entries).has_value(), "entry past the palette has a colour");
    }
    require(!tables.color(tables.paletteCount(), 0).has_value(), "palette past the end has a colour");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QByteArray colr = input;
    QByteArray cpal;
    if (size >= 4) {
        const std::uint64_t length = (std::uint64_t{data[0]} << 24) | (std::uint64_t{data[1]} << 16) |
                                     (std::uint64_t{data[2]} << 8) | std::uint64_t{data[3]};
        const std::uint64_t colrLength = std::min<std::uint64_t>(length, size - 4);
        // Copies, so that reading one byte past either table is caught by the address sanitizer.
        colr = QByteArray(reinterpret_cast<const char*>(data + 4), static_cast<qsizetype>(colrLength));
        cpal = QByteArray(reinterpret_cast<const char*>(data + 4 + colrLength),
                          static_cast<qsizetype>(size - 4 - colrLength));
    }
    try {
        const MushafColorGlyphTables tables(colr, cpal);
        check(tables, input.size());
    } catch (const MushafColorGlyphTables::ParseError& error) {
        require(error.table == QLatin1String("COLR") || error.table == QLatin1String("CPAL"),
                "unknown table");
    }
    (void)OpenTypeNameTable::postScriptName(colr);
    return 0;
}
