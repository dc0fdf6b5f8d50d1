/*
 * Holds the read model's few computed values: search and clipboard forms derived from the Uthmani
 * text at each call, and the mapping between line types and their stored names.
 */
#include "data/mushaf/MushafModels.h"

#include "data/text/ArabicText.h"

namespace tarvilo {

namespace {
// Shared by both conversions below, so a type turned into text always reads back as the same type.
const QString kAyah = QStringLiteral("ayah");
const QString kBasmallah = QStringLiteral("basmallah");
const QString kSurahName = QStringLiteral("surah_name");
} // namespace

QString MushafWord::searchKey() const {
    return ArabicText::searchKey(text);
}

QString MushafAyah::copyText() const {
    return ArabicText::copyText(text);
}

QString MushafAyah::searchKey() const {
    return ArabicText::searchKey(text);
}

QString toRawValue(MushafLineType type) {
    switch (type) {
    case MushafLineType::ayah:
        return kAyah;
    case MushafLineType::basmallah:
        return kBasmallah;
    case MushafLineType::surahName:
        return kSurahName;
    }
    return {};
}

std::optional<MushafLineType> mushafLineTypeFromRawValue(const QString& rawValue) {
    if (rawValue == kAyah) {
        return MushafLineType::ayah;
    }
    if (rawValue == kBasmallah) {
        return MushafLineType::basmallah;
    }
    if (rawValue == kSurahName) {
        return MushafLineType::surahName;
    }
    return std::nullopt;
}

// Roles tied to one edition, such as "layout", are absent: another edition must bring its own.
const std::set<QString>& MushafSharedText::sourceKeys() {
    static const std::set<QString> keys{
        QStringLiteral("uthmani"),       QStringLiteral("ayah_metadata"), QStringLiteral("juz_metadata"),
        QStringLiteral("hizb_metadata"), QStringLiteral("surah_names"),
    };
    return keys;
}

} // namespace tarvilo
