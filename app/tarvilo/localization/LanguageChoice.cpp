/*
 * Maps the language choices to short raw strings and back. One switch spells the strings, and both
 * the parsing and the language lookup go through it, so they cannot drift apart.
 */
#include "localization/LanguageChoice.h"

namespace tarvilo {

const std::vector<LanguageChoice>& LanguageChoice::allCases() {
    static const std::vector<LanguageChoice> cases{system, indonesian, english, arabic};
    return cases;
}

QString LanguageChoice::rawValue() const {
    switch (value_) {
    case system:
        return QStringLiteral("system");
    case indonesian:
        return QStringLiteral("id");
    case english:
        return QStringLiteral("en");
    case arabic:
        return QStringLiteral("ar");
    }
    return QStringLiteral("system");
}

std::optional<LanguageChoice> LanguageChoice::fromRawValue(const QString& raw) {
    // The comparison is exact: "EN" or "en-US" gives none, so a caller must first cut a language
    // tag down to its code.
    for (const LanguageChoice choice : allCases()) {
        if (choice.rawValue() == raw) {
            return choice;
        }
    }
    return std::nullopt;
}

std::optional<QString> LanguageChoice::language() const {
    if (value_ == system) {
        return std::nullopt;
    }
    return rawValue();
}

} // namespace tarvilo
