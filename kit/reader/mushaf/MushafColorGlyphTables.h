#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace tarvilo {

/// The colour data of one font: the layers of each colour glyph (a version 0 'COLR' table) and the colour
/// palettes (a version 0 or 1 'CPAL' table).
///
/// Both tables are kept the way the font stores them: base glyphs point into one shared list of layer
/// records, and palettes point into one shared list of colour records. A table that reuses its records
/// therefore costs no more memory than its own size, whatever counts it claims.
class MushafColorGlyphTables {
public:
    /// The palette entry index that stands for the text's foreground colour.
    static constexpr int foregroundIndex = 0xFFFF;

    /// One layer of a colour glyph: the glyph whose outline it is and the palette entry it is filled with.
    struct Layer {
        quint16 glyph = 0;
        int paletteIndex = 0;
        bool operator==(const Layer&) const = default;
    };

    struct RGBA {
        quint8 red = 0;
        quint8 green = 0;
        quint8 blue = 0;
        quint8 alpha = 0;
        bool operator==(const RGBA&) const = default;
    };

    /// Why a table was refused; `table` is "COLR" or "CPAL".
    struct ParseError : std::exception {
        enum class Kind { truncated, unsupportedVersion };
        Kind kind = Kind::truncated;
        QString table;
        /// The version found, for `unsupportedVersion`.
        int version = 0;

        static ParseError truncated(const QString& table) { return {Kind::truncated, table, 0}; }
        static ParseError unsupportedVersion(const QString& table, int version) {
            return {Kind::unsupportedVersion, table, version};
        }
        ParseError(Kind errorKind, QString errorTable, int errorVersion);
        const char* what() const noexcept override { return message_.c_str(); }
        bool operator==(const ParseError& other) const {
            return kind == other.kind && table == other.table && version == other.version;
        }

    private:
        std::string message_;
    };

    /// No colour glyphs, no palettes.
    MushafColorGlyphTables() = default;
    /// Parses the bytes of the two tables, 'COLR' first; throws the first ParseError met. Every offset is
    /// checked against the table's length in 64-bit arithmetic before it is read.
    MushafColorGlyphTables(const QByteArray& colr, const QByteArray& cpal);

    /// The layers of `glyph`, bottom first, when it has a colour record (possibly with no layers); none for
    /// a glyph without colour.
    std::optional<std::span<const Layer>> layers(quint16 glyph) const;
    /// The number of base glyphs with a colour record.
    std::size_t colorGlyphCount() const { return baseGlyphs_.size(); }
    /// The base glyphs with a colour record, ascending.
    std::vector<quint16> colorGlyphs() const;

    int paletteCount() const { return static_cast<int>(paletteStarts_.size()); }
    /// The entries of every palette.
    int paletteEntryCount() const { return entriesPerPalette_; }
    /// The colour of `entry` in `palette`; none when either is out of range.
    std::optional<RGBA> color(int palette, int entry) const;
    /// Every colour of `palette` in entry order; empty when it is out of range.
    std::vector<RGBA> palette(int palette) const;

    bool operator==(const MushafColorGlyphTables&) const = default;

private:
    struct LayerRange {
        quint32 first = 0;
        quint32 count = 0;
        bool operator==(const LayerRange&) const = default;
    };

    void parseColr(const QByteArray& colr);
    void parseCpal(const QByteArray& cpal);

    std::unordered_map<quint16, LayerRange> baseGlyphs_;
    std::vector<Layer> layerRecords_;
    int entriesPerPalette_ = 0;
    std::vector<quint32> paletteStarts_;
    std::vector<RGBA> colorRecords_;
};

} // namespace tarvilo
