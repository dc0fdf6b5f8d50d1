#pragma once

#include "data/translation/RemoteTranslation.h"

#include <QDateTime>
#include <optional>
#include <vector>

namespace tarvilo {

/// A supported translation found to need an update.
struct TranslationUpdate {
    /// The service's current entry.
    RemoteTranslation remote;
    /// The installed version; none when the translation is not installed.
    std::optional<QString> installedVersion;

    bool operator==(const TranslationUpdate&) const = default;
};

/// The outcome of one completed translation check.
struct TranslationCheckResult {
    /// When the check completed.
    QDateTime checkedAt;
    /// The updates found, in the order of the supported translations.
    std::vector<TranslationUpdate> updates;
    /// The keys imported by this check, in import order; empty when updates were not applied.
    std::vector<QString> applied;

    bool operator==(const TranslationCheckResult&) const = default;
};

} // namespace tarvilo
