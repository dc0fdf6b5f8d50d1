#pragma once

#include <QString>
#include <map>
#include <optional>

namespace tarvilo {

/// Per-reciter corrections of the audio addresses that the timing source gives: for a reciter with a rule,
/// addresses under `wrongBase` + "/" are moved under `rightBase`.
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

    /// The host of the audio server that the timing source's addresses name.
    static QString audioHost() { return QStringLiteral("audio.tarvilo.id"); }

    /// The rules by reciter identifier.
    static const std::map<QString, Rule>& rules();
    static std::optional<Rule> rule(const QString& reciterID);
    /// The address after the reciter's rule; unchanged when there is no rule or it does not match.
    static QString corrected(const QString& address, const QString& reciterID);
};

} // namespace tarvilo
