#include "reader/mushaf/MushafPlainGlyphs.h"

#include <QByteArray>
#include <QChar>
#include <array>
#include <cmath>
#include <unordered_set>
#include <utility>

namespace tarvilo {

namespace {

/// Big-endian reads from a font table; every read is checked against the table's end.
class TableReader {
public:
    explicit TableReader(const QByteArray& table) : table_(table) {}

    bool has(qint64 offset, qint64 length) const {
        return offset >= 0 && length >= 0 && offset + length <= table_.size();
    }
    std::optional<quint16> u16(qint64 offset) const {
        if (!has(offset, 2)) {
            return std::nullopt;
        }
        const auto* bytes = reinterpret_cast<const uchar*>(table_.constData()) + offset;
        return static_cast<quint16>((bytes[0] << 8) | bytes[1]);
    }
    std::optional<quint32> u32(qint64 offset) const {
        const std::optional<quint16> high = u16(offset);
        const std::optional<quint16> low = u16(offset + 2);
        if (!high || !low) {
            return std::nullopt;
        }
        return (quint32(*high) << 16) | *low;
    }

private:
    const QByteArray& table_;
};

/// Calls `take(glyph, value)` for every glyph an AAT lookup table at `offset` lists; false when the table is
/// of a format not read here or runs past its end.
template <typename Take>
bool forEachLookupValue(const TableReader& table, qint64 offset, quint32 glyphCount, Take take) {
    const std::optional<quint16> format = table.u16(offset);
    if (!format) {
        return false;
    }
    switch (*format) {
    case 0:
        for (quint32 glyph = 0; glyph < glyphCount; ++glyph) {
            const std::optional<quint16> value = table.u16(offset + 2 + 2 * qint64(glyph));
            if (!value) {
                return false;
            }
            take(glyph, *value);
        }
        return true;
    case 2:
    case 4:
    case 6: {
        const std::optional<quint16> unitSize = table.u16(offset + 2);
        const std::optional<quint16> units = table.u16(offset + 4);
        if (!unitSize || !units || *unitSize < (*format == 6 ? 4 : 6)) {
            return false;
        }
        for (quint16 index = 0; index < *units; ++index) {
            const qint64 unit = offset + 12 + qint64(index) * *unitSize;
            const std::optional<quint16> first = table.u16(unit);
            const std::optional<quint16> second = table.u16(unit + 2);
            if (!first || !second) {
                return false;
            }
            if (*format == 6) {
                // Single glyphs: the glyph, then its value.
                if (*first != 0xFFFF) {
                    take(*first, *second);
                }
                continue;
            }
            // Segments: last glyph, first glyph, then a value (format 2) or an offset to one value per glyph.
            const quint16 last = *first;
            const quint16 start = *second;
            const std::optional<quint16> valueOrOffset = table.u16(unit + 4);
            if (!valueOrOffset) {
                return false;
            }
            if (last == 0xFFFF && start == 0xFFFF) {
                continue;
            }
            for (quint32 glyph = start; glyph <= last; ++glyph) {
                std::optional<quint16> value = valueOrOffset;
                if (*format == 4) {
                    value = table.u16(offset + *valueOrOffset + 2 * qint64(glyph - start));
                    if (!value) {
                        return false;
                    }
                }
                take(glyph, *value);
            }
        }
        return true;
    }
    case 8: {
        const std::optional<quint16> first = table.u16(offset + 2);
        const std::optional<quint16> count = table.u16(offset + 4);
        if (!first || !count) {
            return false;
        }
        for (quint32 index = 0; index < *count; ++index) {
            const std::optional<quint16> value = table.u16(offset + 6 + 2 * qint64(index));
            if (!value) {
                return false;
            }
            take(*first + index, *value);
        }
        return true;
    }
    default:
        return false;
    }
}

/// FreeType's rounded fixed-point product and quotient (16.16), for the advances it hands Qt.
qint64 mulDiv(qint64 a, qint64 b, qint64 c) {
    return (a * b + c / 2) / c;
}

qint64 divFix(qint64 a, qint64 b) {
    return ((a << 16) + b / 2) / b;
}

/// Whether Qt's line layout passes the character through shaping unchanged when its glyph is left alone: an
/// Arabic letter written right to left that joins no neighbour (so no joining form is ever asked for).
bool isPlainLetter(QChar character) {
    return !character.isSurrogate() && character.script() == QChar::Script_Arabic &&
           character.category() == QChar::Letter_Other && character.joiningType() == QChar::Joining_None &&
           character.direction() == QChar::DirAL;
}

/// Every plain letter, in the Arabic blocks and the presentation forms.
const QString& plainLetters() {
    static const QString letters = [] {
        QString result;
        for (const auto& [first, last] : {std::pair<char16_t, char16_t>(0x0600, 0x08FF), {0xFB50, 0xFEFF}}) {
            for (char32_t code = first; code <= last; ++code) {
                if (isPlainLetter(QChar(char16_t(code)))) {
                    result.append(QChar(char16_t(code)));
                }
            }
        }
        return result;
    }();
    return letters;
}

} // namespace

MushafPlainGlyphs::MushafPlainGlyphs(const QRawFont& font) {
    if (!font.isValid() || !readMetrics(font)) {
        return;
    }
    // Tables through which shaping may change glyphs or their places. (A table the shaper ignores, such as
    // 'feat' or 'just', changes nothing.)
    static const std::array<const char*, 11> shapingTables = {"GSUB", "GPOS", "GDEF", "kern", "kerx", "trak",
                                                              "mort", "fvar", "gvar", "avar", "HVAR"};
    for (const char* tag : shapingTables) {
        if (!font.fontTable(tag).isEmpty()) {
            return;
        }
    }
    const QByteArray morx = font.fontTable("morx");
    if (morx.isEmpty()) {
        touchFallbackLigatures(font);
    } else if (!readStateMachines(morx)) {
        return;
    }
    // The glyph of every character that can be laid out here, looked up once: afterwards this holds on to
    // no font, so a text measured but never drawn keeps no face of a font alive.
    const QList<quint32> glyphs = font.glyphIndexesForString(plainLetters());
    for (qsizetype index = 0; index < glyphs.size(); ++index) {
        const quint32 glyph = glyphs[index];
        if (glyph != 0 && glyph < advances_.size() && !touched_[glyph]) {
            glyphs_.emplace(plainLetters()[index].unicode(), glyph);
        }
    }
    usable_ = !glyphs_.empty();
}

bool MushafPlainGlyphs::readMetrics(const QRawFont& font) {
    const QByteArray headTable = font.fontTable("head");
    const QByteArray hheaTable = font.fontTable("hhea");
    const QByteArray maxpTable = font.fontTable("maxp");
    const QByteArray hmtxTable = font.fontTable("hmtx");
    const std::optional<quint16> unitsPerEm = TableReader(headTable).u16(18);
    const std::optional<quint16> metricCount = TableReader(hheaTable).u16(34);
    const std::optional<quint16> glyphCount = TableReader(maxpTable).u16(4);
    const qreal pixelSize = font.pixelSize();
    if (!unitsPerEm || *unitsPerEm < 16 || !metricCount || *metricCount == 0 || !glyphCount ||
        hmtxTable.size() < 4 * qsizetype(*metricCount) || pixelSize < 1 ||
        pixelSize != std::floor(pixelSize)) {
        return false;
    }
    // FreeType scales a design advance by the size's 16.16 scale into 16.16 pixels; Qt keeps 26.6 of it.
    const qint64 scale = divFix(qint64(pixelSize) * 64, *unitsPerEm);
    const TableReader hmtx(hmtxTable);
    advances_.resize(*glyphCount);
    for (quint32 glyph = 0; glyph < *glyphCount; ++glyph) {
        const quint16 advance = *hmtx.u16(4 * qint64(std::min<quint32>(glyph, *metricCount - 1u)));
        advances_[glyph] = static_cast<qint32>(mulDiv(advance, scale, 64) >> 10);
    }
    touched_.assign(*glyphCount, false);
    return true;
}

void MushafPlainGlyphs::touchFallbackLigatures(const QRawFont& font) {
    // Without any substitution table the Arabic shaper makes up its own ligatures; each begins on a lam (in
    // any form) or a shadda. Its joining forms need joining letters, which are never laid out here.
    static const QString firsts = QStringLiteral(u"\u0644\u0651\uFEDD\uFEDE\uFEDF\uFEE0");
    for (const quint32 glyph : font.glyphIndexesForString(firsts)) {
        if (glyph < touched_.size()) {
            touched_[glyph] = true;
        }
    }
}

bool MushafPlainGlyphs::readStateMachines(const QByteArray& morx) {
    const TableReader table(morx);
    const std::optional<quint16> version = table.u16(0);
    const std::optional<quint32> chainCount = table.u32(4);
    if (!version || (*version != 2 && *version != 3) || !chainCount) {
        return false;
    }
    const auto glyphCount = static_cast<quint32>(touched_.size());
    qint64 chain = 8;
    for (quint32 chainIndex = 0; chainIndex < *chainCount; ++chainIndex) {
        const std::optional<quint32> chainLength = table.u32(chain + 4);
        const std::optional<quint32> featureCount = table.u32(chain + 8);
        const std::optional<quint32> subtableCount = table.u32(chain + 12);
        if (!chainLength || !featureCount || !subtableCount || *chainLength < 16 ||
            !table.has(chain, *chainLength)) {
            return false;
        }
        const qint64 chainEnd = chain + *chainLength;
        qint64 subtable = chain + 16 + 12 * qint64(*featureCount);
        for (quint32 subtableIndex = 0; subtableIndex < *subtableCount; ++subtableIndex) {
            const std::optional<quint32> length = table.u32(subtable);
            const std::optional<quint32> coverage = table.u32(subtable + 4);
            if (!length || !coverage || *length < 12 || subtable + *length > chainEnd) {
                return false;
            }
            const qint64 body = subtable + 12;
            const int type = int(*coverage & 0xFF);
            if (type == 4) {
                // Non-contextual: each listed glyph becomes its value.
                const bool read =
                    forEachLookupValue(table, body, glyphCount, [this](quint32 glyph, quint16 value) {
                        if (glyph < touched_.size() && glyph != value) {
                            touched_[glyph] = true;
                        }
                    });
                if (!read) {
                    return false;
                }
            } else {
                // A state machine (rearrangement 0, contextual 1, ligature 2, insertion 5) reads glyphs by
                // class: 0 end of text, 1 a glyph its class table does not list, 2 a deleted glyph, 3 end of
                // line. A glyph it lists in a class of its own is touched; every other glyph is left alone
                // when no transition the machine can take on those four classes from its starting states
                // acts.
                static const std::array<int, 6> entrySizes = {4, 8, 6, 0, 0, 8};
                if (type > 5 || entrySizes[type] == 0) {
                    return false;
                }
                const qint64 entrySize = entrySizes[type];
                const std::optional<quint32> classCount = table.u32(body);
                const std::optional<quint32> classTable = table.u32(body + 4);
                const std::optional<quint32> stateArray = table.u32(body + 8);
                const std::optional<quint32> entryTable = table.u32(body + 12);
                if (!classCount || !classTable || !stateArray || !entryTable || *classCount < 4) {
                    return false;
                }
                const bool read = forEachLookupValue(table, body + *classTable, glyphCount,
                                                     [this](quint32 glyph, quint16 value) {
                                                         if (glyph < touched_.size() && value != 1) {
                                                             touched_[glyph] = true;
                                                         }
                                                     });
                if (!read) {
                    return false;
                }
                const qint64 end = subtable + *length;
                std::unordered_set<quint16> seen{0, 1};
                std::vector<quint16> pending{0, 1};
                while (!pending.empty()) {
                    const quint16 state = pending.back();
                    pending.pop_back();
                    for (qint64 glyphClass = 0; glyphClass < 4; ++glyphClass) {
                        const qint64 cell =
                            body + *stateArray + 2 * (qint64(state) * *classCount + glyphClass);
                        const std::optional<quint16> entryIndex =
                            cell + 2 <= end ? table.u16(cell) : std::nullopt;
                        if (!entryIndex) {
                            return false;
                        }
                        const qint64 entry = body + *entryTable + entrySize * *entryIndex;
                        if (entry + entrySize > end) {
                            return false;
                        }
                        const quint16 next = *table.u16(entry);
                        const quint16 flags = *table.u16(entry + 2);
                        const bool acts =
                            type == 0   ? (flags & 0x000F) != 0
                            : type == 2 ? (flags & 0x2000) != 0
                                        : *table.u16(entry + 4) != 0xFFFF || *table.u16(entry + 6) != 0xFFFF;
                        if (acts) {
                            return false;
                        }
                        if (seen.insert(next).second) {
                            pending.push_back(next);
                        }
                    }
                }
            }
            subtable += *length;
        }
        chain = chainEnd;
    }
    return true;
}

std::optional<MushafPlainGlyphs::Line> MushafPlainGlyphs::layOut(const QString& text) const {
    if (!usable_ || text.isEmpty()) {
        return std::nullopt;
    }
    QList<quint32> logical;
    logical.reserve(text.size());
    qint64 total = 0;
    for (const QChar character : text) {
        const auto glyph = glyphs_.find(character.unicode());
        if (glyph == glyphs_.end()) {
            return std::nullopt;
        }
        logical.push_back(glyph->second);
        total += advances_[glyph->second];
    }
    // Right to left, in the characters' order as Qt hands them: each glyph stands left of the one before.
    Line line;
    line.glyphs = logical;
    line.positions.reserve(logical.size());
    qint64 x = total;
    for (const quint32 glyph : logical) {
        x -= advances_[glyph];
        line.positions.push_back(QPointF(qreal(x) / 64, 0));
    }
    line.advance = qreal(total) / 64;
    return line;
}

} // namespace tarvilo
