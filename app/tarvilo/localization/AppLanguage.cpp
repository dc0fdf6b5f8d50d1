/*
 * Maps localization names to one of three interface languages. Names are cut down to a bare
 * language code, which is compared with each language's raw value, so the raw values have to stay
 * lower-case codes.
 */
#include "localization/AppLanguage.h"

#include "platform/Localization.h"

namespace tarvilo {

QString AppLanguage::rawValue() const {
    switch (value_) {
    case indonesian:
        return QStringLiteral("id");
    case english:
        return QStringLiteral("en");
    case arabic:
        return QStringLiteral("ar");
    }
    return QStringLiteral("en");
}

QString AppLanguage::languageCode(const QString& name) {
    const qsizetype end = [&] {
        for (qsizetype index = 0; index < name.size(); ++index) {
            if (name[index] == QLatin1Char('-') || name[index] == QLatin1Char('_')) {
                return index;
            }
        }
        return name.size();
    }();
    const QString code = name.left(end).toLower();
    if (code.size() < 2 || code.size() > 3) {
        // Anything that is not a plain code comes back unchanged, not in lower case: "EN_us" gives
        // "en", but "C" stays "C".
        return name;
    }
    for (const QChar character : code) {
        if (character < QLatin1Char('a') || character > QLatin1Char('z')) {
            return name;
        }
    }
    return code;
}

AppLanguage AppLanguage::resolve(const QStringList& preferred) {
    // The caller's order decides, not the enum's: "fr-FR", "ar-EG", "en" gives Arabic.
    for (const QString& name : preferred) {
        const QString code = languageCode(name);
        for (const AppLanguage language : {indonesian, english, arabic}) {
            if (code == language.rawValue()) {
                return language;
            }
        }
    }
    return english;
}

AppLanguage AppLanguage::current() {
    return resolve(Localization::preferredLocalizations());
}

} // namespace tarvilo
