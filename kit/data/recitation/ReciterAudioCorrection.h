#pragma once

#include <QString>
#include <QUrl>
#include <map>
#include <optional>

namespace tarvilo {

/// Per-reciter corrections of the audio addresses that the timing source gives: for a reciter with a rule,
/// addresses under `wrongBase` + "/" are moved under `rightBase`. Both bases lie on the audio server that
/// the timing source names, which is a setting: every operation takes it, the default when not given.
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

    /// The audio server the rules apply to when none is given. No server is configured yet: the reserved
    /// ".invalid" domain names none, so no real address matches a rule by accident.
    static QUrl defaultAudioServer();

    /// The rules by reciter identifier, on `audioServer` (scheme, host, port and an optional leading path).
    static std::map<QString, Rule> rules(const QUrl& audioServer = defaultAudioServer());
    static std::optional<Rule> rule(const QString& reciterID, const QUrl& audioServer = defaultAudioServer());
    /// The address after the reciter's rule; unchanged when there is no rule or it does not match.
    static QString corrected(const QString& address, const QString& reciterID,
                             const QUrl& audioServer = defaultAudioServer());
};

} // namespace tarvilo
