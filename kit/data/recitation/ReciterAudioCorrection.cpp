#include "data/recitation/ReciterAudioCorrection.h"

namespace tarvilo {

namespace {

const QString kDefaultAudioServer = QStringLiteral("https://recitation-audio.invalid");

// `path` on the server: its scheme, host, port and leading path, without query, fragment or trailing slash.
QString onServer(const QUrl& audioServer, const QString& path) {
    return audioServer.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash)
               .toString() +
           path;
}

} // namespace

QUrl ReciterAudioCorrection::defaultAudioServer() {
    return QUrl(kDefaultAudioServer);
}

std::map<QString, ReciterAudioCorrection::Rule> ReciterAudioCorrection::rules(const QUrl& audioServer) {
    return {
        {QStringLiteral("qari-a-murattal"),
         Rule{onServer(audioServer, QStringLiteral("/quran/surah/qari-a/muallim")),
              onServer(audioServer, QStringLiteral("/quran/surah/qari-a/murattal"))}},
    };
}

std::optional<ReciterAudioCorrection::Rule> ReciterAudioCorrection::rule(const QString& reciterID,
                                                                         const QUrl& audioServer) {
    const std::map<QString, Rule> table = rules(audioServer);
    const auto found = table.find(reciterID);
    if (found == table.end()) {
        return std::nullopt;
    }
    return found->second;
}

QString ReciterAudioCorrection::corrected(const QString& address, const QString& reciterID,
                                          const QUrl& audioServer) {
    const std::optional<Rule> found = rule(reciterID, audioServer);
    if (!found || !address.startsWith(found->wrongBase + QLatin1Char('/'), Qt::CaseSensitive)) {
        return address;
    }
    return found->rightBase + address.mid(found->wrongBase.size());
}

} // namespace tarvilo
