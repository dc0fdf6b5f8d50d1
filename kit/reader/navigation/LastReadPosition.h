#pragma once

#include "reader/navigation/LastReadSource.h"
#include "reader/navigation/MushafAyahKey.h"

#include <QByteArray>
#include <optional>

namespace tarvilo {

/// Where the reader last was: the page (authoritative for resuming) and, as a hint that may lie on another
/// page, the ayah last selected or recited with how it was reached.
///
/// Stored as the JSON object {"page": <integer>, "ayah": {"surah", "ayah"}, "source": "wordTap"|"audio"},
/// "ayah" and "source" only when set.
struct LastReadPosition {
    qint64 page = 1;
    std::optional<MushafAyahKey> ayah;
    /// How `ayah` was reached; kept by the constructor only together with an ayah.
    std::optional<LastReadSource> source;

    LastReadPosition() = default;
    /// Drops `source` when there is no ayah.
    LastReadPosition(qint64 page, std::optional<MushafAyahKey> ayah = std::nullopt,
                     std::optional<LastReadSource> source = std::nullopt);

    bool operator==(const LastReadPosition&) const = default;

    /// The UTF-8 JSON form.
    QByteArray toJson() const;
    /// Decodes the JSON form: "page" must be an integer; "ayah" and "source" may be missing or null, and
    /// anything else in them makes the whole record undecodable (none). Fields are taken as stored.
    static std::optional<LastReadPosition> fromJson(const QByteArray& data);
};

} // namespace tarvilo
