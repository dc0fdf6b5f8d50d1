#include "data/recitation/ReciterAudioCorrection.h"

namespace tarvilo {

const std::map<QString, ReciterAudioCorrection::Rule>& ReciterAudioCorrection::rules() {
    static const std::map<QString, Rule> table{
        {QStringLiteral("qari-a-murattal"),
         Rule{QStringLiteral("https://") + audioHost() + QStringLiteral("/quran/surah/qari-a/muallim"),
              QStringLiteral("https://") + audioHost() + QStringLiteral("/quran/surah/qari-a/murattal")}},
    };
    return table;
}

std::optional<ReciterAudioCorrection::Rule> ReciterAudioCorrection::rule(const QString& reciterID) {
    const auto found = rules().find(reciterID);
    if (found == rules().end()) {
        return std::nullopt;
    }
    return found->second;
}

QString ReciterAudioCorrection::corrected(const QString& address, const QString& reciterID) {
    const std::optional<Rule> found = rule(reciterID);
    if (!found || !address.startsWith(found->wrongBase + QLatin1Char('/'), Qt::CaseSensitive)) {
        return address;
    }
    return found->rightBase + address.mid(found->wrongBase.size());
}

} // namespace tarvilo
