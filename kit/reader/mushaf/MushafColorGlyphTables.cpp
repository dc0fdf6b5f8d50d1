/*
 * Parses a font's 'COLR' and 'CPAL' tables into flat record lists, then answers lookups of a
 * glyph's layers and a palette's colours from them. The constructor reads 'COLR' before 'CPAL',
 * and either parser throws a ParseError at the first range that does not fit its table. Each
 * parser tracks the furthest record that a range reaches and copies the list only up to there,
 * which lets the lookups index the lists without checking the ranges again.
 */
#include "reader/mushaf/MushafColorGlyphTables.h"

#include <algorithm>

namespace tarvilo {

namespace {

const QString colrTag = QStringLiteral("COLR");
const QString cpalTag = QStringLiteral("CPAL");

// Sizes in bytes, held in 64 bits so that a 32-bit offset plus a size times a 16-bit count cannot
// wrap round and slip past a length check.
constexpr quint64 colrHeaderSize = 14;
constexpr quint64 baseGlyphRecordSize = 6;
constexpr quint64 layerRecordSize = 4;
constexpr quint64 cpalHeaderSize = 12;
constexpr quint64 colorRecordSize = 4;

/// Big-endian reads; the caller has checked that the bytes lie inside the table.
class Reader {
public:
    explicit Reader(const QByteArray& bytes)
        : data_(reinterpret_cast<const unsigned char*>(bytes.constData())),
          size_(static_cast<quint64>(bytes.size())) {}

    quint64 size() const { return size_; }
    quint8 byte(quint64 at) const { return data_[at]; }
    quint16 uint16(quint64 at) const { return static_cast<quint16>((data_[at] << 8) | data_[at + 1]); }
    quint32 uint32(quint64 at) const {
        return (static_cast<quint32>(uint16(at)) << 16) | static_cast<quint32>(uint16(at + 2));
    }

private:
    const unsigned char* data_;
    quint64 size_;
};

} // namespace

MushafColorGlyphTables::ParseError::ParseError(Kind errorKind, QString errorTable, int errorVersion)
    : kind(errorKind), table(std::move(errorTable)), version(errorVersion) {
    // Built from the members, since `errorTable` has already been moved from, and stored because
    // `what()` hands out a pointer into it.
    message_ = kind == Kind::truncated
                   ? table.toStdString() + " table truncated"
                   : table.toStdString() + " table version " + std::to_string(version) + " unsupported";
}

MushafColorGlyphTables::MushafColorGlyphTables(const QByteArray& colr, const QByteArray& cpal) {
    parseColr(colr);
    parseCpal(cpal);
}

void MushafColorGlyphTables::parseColr(const QByteArray& colr) {
    const Reader table(colr);
    const quint64 n = table.size();
    if (n < 2) {
        throw ParseError::truncated(colrTag);
    }
    // The version is tested before the full header length, so a short table of version 2 or later
    // is reported as unsupported, not as truncated.
    if (const quint16 version = table.uint16(0); version >= 2) {
        throw ParseError::unsupportedVersion(colrTag, version);
    }
    if (n < colrHeaderSize) {
        throw ParseError::truncated(colrTag);
    }
    const quint64 baseCount = table.uint16(2);
    const quint64 baseOffset = table.uint32(4);
    const quint64 layerOffset = table.uint32(8);
    const quint64 layerCount = table.uint16(12);

    baseGlyphs_.reserve(baseCount);
    quint64 layersUsed = 0;
    for (quint64 index = 0; index < baseCount; ++index) {
        const quint64 record = baseOffset + baseGlyphRecordSize * index;
        // Checked per record, before any of its fields is read: with the records at offset 14 in a
        // table of 20 bytes, record 0 ends at 20 and passes, while record 1 would end at 26 and
        // throws.
        if (record + baseGlyphRecordSize > n) {
            throw ParseError::truncated(colrTag);
        }
        const quint64 first = table.uint16(record + 2);
        const quint64 count = table.uint16(record + 4);
        if (first + count > layerCount) {
            throw ParseError::truncated(colrTag);
        }
        // A glyph without layers needs no layer bytes, so `layerOffset` is not checked for it.
        // Otherwise, with `layerOffset` 20, first 3 and count 2, the table must hold at least 20 +
        // 4 * 5 = 40 bytes.
        if (count > 0) {
            if (layerOffset + layerRecordSize * (first + count) > n) {
                throw ParseError::truncated(colrTag);
            }
            layersUsed = std::max(layersUsed, first + count);
        }
        // When a glyph has several records, the last one wins.
        baseGlyphs_.insert_or_assign(table.uint16(record),
                                     LayerRange{static_cast<quint32>(first), static_cast<quint32>(count)});
    }
    // Every record below `layersUsed` lies inside the table: the furthest one was checked above.
    layerRecords_.reserve(layersUsed);
    for (quint64 index = 0; index < layersUsed; ++index) {
        const quint64 record = layerOffset + layerRecordSize * index;
        layerRecords_.push_back(Layer{table.uint16(record), table.uint16(record + 2)});
    }
}

void MushafColorGlyphTables::parseCpal(const QByteArray& cpal) {
    const Reader table(cpal);
    const quint64 m = table.size();
    if (m < 2) {
        throw ParseError::truncated(cpalTag);
    }
    if (const quint16 version = table.uint16(0); version >= 2) {
        throw ParseError::unsupportedVersion(cpalTag, version);
    }
    if (m < cpalHeaderSize) {
        throw ParseError::truncated(cpalTag);
    }
    const quint64 entries = table.uint16(2);
    const quint64 paletteCount = table.uint16(4);
    const quint64 colorCount = table.uint16(6);
    const quint64 colorOffset = table.uint32(8);
    // Leaves the entry count at 0 too, whatever the header claims, so that `color` finds nothing.
    if (paletteCount == 0) {
        return;
    }

    std::vector<quint32> starts;
    starts.reserve(paletteCount);
    quint64 colorsUsed = 0;
    for (quint64 palette = 0; palette < paletteCount; ++palette) {
        const quint64 at = cpalHeaderSize + 2 * palette;
        if (at + 2 > m) {
            throw ParseError::truncated(cpalTag);
        }
        const quint64 first = table.uint16(at);
        // Palettes may overlap: with 4 entries each and starts 0 and 2, six colour records are
        // kept and records 2 and 3 serve both.
        if (first + entries > colorCount) {
            throw ParseError::truncated(cpalTag);
        }
        if (entries > 0) {
            if (colorOffset + colorRecordSize * (first + entries) > m) {
                throw ParseError::truncated(cpalTag);
            }
            colorsUsed = std::max(colorsUsed, first + entries);
        }
        starts.push_back(static_cast<quint32>(first));
    }
    std::vector<RGBA> colors;
    colors.reserve(colorsUsed);
    for (quint64 index = 0; index < colorsUsed; ++index) {
        const quint64 record = colorOffset + colorRecordSize * index;
        // The table stores blue, green, red, alpha: the bytes 10, 20, 30, 255 become red 30, green
        // 20, blue 10, alpha 255.
        colors.push_back(
            RGBA{table.byte(record + 2), table.byte(record + 1), table.byte(record), table.byte(record + 3)});
    }
    entriesPerPalette_ = static_cast<int>(entries);
    paletteStarts_ = std::move(starts);
    colorRecords_ = std::move(colors);
}

std::optional<std::span<const MushafColorGlyphTables::Layer>>
MushafColorGlyphTables::layers(quint16 glyph) const {
    const auto found = baseGlyphs_.find(glyph);
    if (found == baseGlyphs_.end()) {
        return std::nullopt;
    }
    // An empty range is answered apart because its `first` was never counted in `layersUsed` and
    // may point past the stored records. The span returned below views `layerRecords_` and must
    // not outlive this object.
    if (found->second.count == 0) {
        return std::span<const Layer>();
    }
    return std::span<const Layer>(layerRecords_.data() + found->second.first, found->second.count);
}

std::vector<quint16> MushafColorGlyphTables::colorGlyphs() const {
    std::vector<quint16> glyphs;
    glyphs.reserve(baseGlyphs_.size());
    for (const auto& [glyph, range] : baseGlyphs_) {
        glyphs.push_back(glyph);
    }
    // The map has no order of its own, so the ascending order comes from this sort.
    std::sort(glyphs.begin(), glyphs.end());
    return glyphs;
}

std::optional<MushafColorGlyphTables::RGBA> MushafColorGlyphTables::color(int palette, int entry) const {
    // The entry count is read from 16 bits and is at most 65535, so `foregroundIndex` (also 65535)
    // is never a valid entry and gives none.
    if (palette < 0 || palette >= paletteCount() || entry < 0 || entry >= entriesPerPalette_) {
        return std::nullopt;
    }
    return colorRecords_[paletteStarts_[static_cast<std::size_t>(palette)] + static_cast<std::size_t>(entry)];
}

std::vector<MushafColorGlyphTables::RGBA> MushafColorGlyphTables::palette(int palette) const {
    std::vector<RGBA> colors;
    for (int entry = 0; entry < entriesPerPalette_; ++entry) {
        if (const auto colour = color(palette, entry)) {
            colors.push_back(*colour);
        }
    }
    return colors;
}

} // namespace tarvilo
