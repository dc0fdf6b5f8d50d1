#pragma once

#include <QString>
#include <QUrl>
#include <map>
#include <optional>

namespace tarvilo {

/// Per-reciter corrections of the audio addresses that the timing source gives: for a reciter with a rule,
/// addresses under `wrongBase` + "/" are moved under `rightBase`. Both bases lie on the audio server that
/// the timing source names, which is a build setting: every operation takes it, the build's when not given.
class ReciterAudioCorrection {
public:
    ReciterAudioCorrection() = delete;

    struct Rule {
        /// Absolute address prefix without a trailing slash that points at the wrong recording.
        QString wrongBase;
        /// The prefix of the right recording, also without a trailing slash.
        QString rightBase;

        /// wrongBase + " -> " + rightBase; stored with an import so that a changed rule makes it stale.
        QString fingerprint() const { return wrongBase + QStringLiteral(" -> ") + rightBase; }
        bool operator==(const Rule&) const = default;
    };

    /// The audio server this build names (TARVILO_RECITATION_AUDIO_HOST, over https); none when it names
    /// none, and then no address is corrected.
    static std::optional<QUrl> configuredAudioServer();

    /// The rules by reciter identifier, on `audioServer` (scheme, host, port and an optional leading path);
    /// none without a server.
    static std::map<QString, Rule> rules(const std::optional<QUrl>& audioServer = configuredAudioServer());
    static std::optional<Rule> rule(const QString& reciterID,
                                    const std::optional<QUrl>& audioServer = configuredAudioServer());
    /// The address after the reciter's rule; unchanged when there is no rule or it does not match.
    static QString corrected(const QString& address, const QString& reciterID,
                             const std::optional<QUrl>& audioServer = configuredAudioServer());
};

} // namespace tarvilo
