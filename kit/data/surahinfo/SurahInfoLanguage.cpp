/*
 * Maps the two languages to and from their codes; the reverse lookup compares against rawValue(),
 * so both directions share one spelling.
 */
#include "data/surahinfo/SurahInfoLanguage.h"

namespace tarvilo {

const std::vector<SurahInfoLanguage>& SurahInfoLanguage::allCases() {
    static const std::vector<SurahInfoLanguage> cases{indonesian, english};
    return cases;
}

QString SurahInfoLanguage::rawValue() const {
    return value_ == indonesian ? QStringLiteral("id") : QStringLiteral("en");
}

std::optional<SurahInfoLanguage> SurahInfoLanguage::fromRawValue(const QString& rawValue) {
    for (const SurahInfoLanguage language : allCases()) {
        if (language.rawValue() == rawValue) {
            return language;
        }
    }
    return std::nullopt;
}

SurahInfoLanguage SurahInfoLanguage::preferred(const QString& uiLanguage) {
    // The comparison is exact and case-sensitive: "ID" or "id-ID" gives English.
    return uiLanguage == QLatin1String("id") ? indonesian : english;
}

} // namespace tarvilo
