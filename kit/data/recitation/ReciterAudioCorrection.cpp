/*
 * Rewrites the start of a reciter's audio address when it points at the wrong recording. The
 * server flows from configuredAudioServer, or from the caller, into rules, which builds the
 * prefixes; rule selects one by reciter and corrected applies it. There is no shared state: the
 * table is rebuilt on each call.
 */
#include "data/recitation/ReciterAudioCorrection.h"

#ifndef TARVILO_RECITATION_AUDIO_HOST
#define TARVILO_RECITATION_AUDIO_HOST ""
#endif

namespace tarvilo {

namespace {

// `path` on the server: its scheme, host, port and leading path, without query, fragment or trailing slash.
QString onServer(const QUrl& audioServer, const QString& path) {
    return audioServer.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash)
               .toString() +
           path;
}

} // namespace

std::optional<QUrl> ReciterAudioCorrection::configuredAudioServer() {
    const QString host = QStringLiteral(TARVILO_RECITATION_AUDIO_HOST);
    if (host.isEmpty()) {
        return std::nullopt;
    }
    QUrl server;
    server.setScheme(QStringLiteral("https"));
    server.setHost(host);
    return server;
}

std::map<QString, ReciterAudioCorrection::Rule>
ReciterAudioCorrection::rules(const std::optional<QUrl>& audioServer) {
    if (!audioServer) {
        return {};
    }
    return {
        {QStringLiteral("qari-a-murattal"),
         Rule{onServer(*audioServer, QStringLiteral("/quran/surah/qari-a/muallim")),
              onServer(*audioServer, QStringLiteral("/quran/surah/qari-a/murattal"))}},
    };
}

std::optional<ReciterAudioCorrection::Rule>
ReciterAudioCorrection::rule(const QString& reciterID, const std::optional<QUrl>& audioServer) {
    const std::map<QString, Rule> table = rules(audioServer);
    const auto found = table.find(reciterID);
    if (found == table.end()) {
        return std::nullopt;
    }
    return found->second;
}

QString ReciterAudioCorrection::corrected(const QString& address, const QString& reciterID,
                                          const std::optional<QUrl>& audioServer) {
    const std::optional<Rule> found = rule(reciterID, audioServer);
    // The added slash makes the prefix end at a path segment, so a sibling folder such as
    // "muallim2" does not match "muallim".
    if (!found || !address.startsWith(found->wrongBase + QLatin1Char('/'), Qt::CaseSensitive)) {
        return address;
    }
    // The remainder still begins with the slash, so the bases need none:
    // ".../qari-a/muallim/001.mp3" becomes ".../qari-a/murattal/001.mp3".
    return found->rightBase + address.mid(found->wrongBase.size());
}

} // namespace tarvilo
