/*
 * Maps each edition to its fixed names and relative paths, and back from its raw value. The raw
 * value is the hub: parsing compares against it and the storage folder reuses it. One case list
 * drives both parsing and the check of which editions an export folder can supply.
 */
#include "data/mushaf/MushafLayoutEdition.h"

#include "data/storage/ReadableFile.h"

#include <QDir>
#include <QFileInfo>
#include <QHashFunctions>

namespace tarvilo {

// Parsing and the availability checks loop over this list, so an enumerator left out of it would
// never be found by them. Its order is also the order of their results.
const std::vector<MushafLayoutEdition>& MushafLayoutEdition::allCases() {
    static const std::vector<MushafLayoutEdition> cases{madinah1405, madinah1441, indopak15};
    return cases;
}

std::optional<MushafLayoutEdition> MushafLayoutEdition::fromRawValue(const QString& rawValue) {
    for (const MushafLayoutEdition edition : allCases()) {
        if (edition.rawValue() == rawValue) {
            return edition;
        }
    }
    return std::nullopt;
}

std::optional<MushafLayoutEdition> MushafLayoutEdition::fromJson(const QJsonValue& value) {
    if (!value.isString()) {
        return std::nullopt;
    }
    return fromRawValue(value.toString());
}

// These strings are both the JSON form and, except for madinah1405, the folder name, so changing
// one would orphan saved values and installed folders alike.
QString MushafLayoutEdition::rawValue() const {
    switch (value_) {
    case madinah1405:
        return QStringLiteral("madinah1405");
    case madinah1441:
        return QStringLiteral("madinah1441");
    case indopak15:
        return QStringLiteral("indopak15");
    }
    // Reached only when `value_` is none of the enumerators; the switch has no default, which lets
    // a compiler warn about an unhandled one.
    return {};
}

MushafLayoutEdition::FontSource MushafLayoutEdition::fontSource() const {
    switch (value_) {
    case madinah1405:
        return PerPageFont{QStringLiteral("font-qpc-v1/x")};
    case madinah1441:
        return PerPageFont{QStringLiteral("font-qpc-v4")};
    case indopak15:
        return SingleFont{QStringLiteral("font-kfgqpc-nastaleeq/KFGQPCNastaleeq-Regular.ttf")};
    }
    return PerPageFont{};
}

std::optional<QString> MushafLayoutEdition::storageFolderName() const {
    if (value_ == madinah1405) {
        return std::nullopt;
    }
    return rawValue();
}

// Derived from the font path, so the two cannot drift apart: indopak15 gives
// "KFGQPCNastaleeq-Regular.ttf", and the per-page editions give none.
std::optional<QString> MushafLayoutEdition::singleFontFileName() const {
    const FontSource source = fontSource();
    if (const auto* single = std::get_if<SingleFont>(&source)) {
        return QFileInfo(single->path).fileName();
    }
    return std::nullopt;
}

QString MushafLayoutEdition::layoutPath() const {
    switch (value_) {
    case madinah1405:
        return QStringLiteral("layout-1405h-v1/qpc-v1-15-lines.db");
    case madinah1441:
        return QStringLiteral("layout-1441h-v4/qpc-v4-tajweed-15-lines.db");
    case indopak15:
        return QStringLiteral("layout-indopak-15-kfgqpc/qpc-nastaleeq-15-lines.db");
    }
    return {};
}

QString MushafLayoutEdition::glyphCodesPath() const {
    switch (value_) {
    case madinah1405:
        return QStringLiteral("qpc-v1-glyphs-wbw/qpc-v1-glyph-codes-wbw.json");
    case madinah1441:
        return QStringLiteral("qpc-v4-glyphs-wbw/qpc-v4.json");
    case indopak15:
        return QStringLiteral("qpc-nastaleeq-wbw/qpc-nastaleeq.json");
    }
    return {};
}

std::vector<MushafLayoutEdition> MushafLayoutEdition::available(const QString& folder) {
    const QDir directory(folder);
    std::vector<MushafLayoutEdition> editions;
    for (const MushafLayoutEdition edition : allCases()) {
        // Both files are required, since one without the other does not make an edition available;
        // fonts are not looked at here.
        if (isReadableFile(directory.filePath(edition.layoutPath())) &&
            isReadableFile(directory.filePath(edition.glyphCodesPath()))) {
            editions.push_back(edition);
        }
    }
    return editions;
}

// The cast to int selects Qt's integer overload, and the leading `::` is needed because a plain
// qHash would find this namespace's own function and hide the global one.
size_t qHash(MushafLayoutEdition edition, size_t seed) noexcept {
    return ::qHash(static_cast<int>(static_cast<MushafLayoutEdition::Value>(edition)), seed);
}

} // namespace tarvilo
