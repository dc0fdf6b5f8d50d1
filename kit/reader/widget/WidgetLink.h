#pragma once

#include "reader/navigation/MushafAyahKey.h"

#include <QString>
#include <QUrl>
#include <optional>
#include <variant>

namespace tarvilo {

/// A place a desktop widget opens the application at, and its URL of the application's scheme:
/// "tarvilo://continue" to continue reading, "tarvilo://ayah/<surah>/<ayah>" for one ayah. The widgets form
/// these URLs; the application parses them back and resolves them to a reading destination.
struct WidgetLink {
    /// Continue where the reader stopped.
    struct ContinueReading {
        bool operator==(const ContinueReading&) const = default;
    };
    /// One ayah.
    struct Ayah {
        qint64 surah = 0;
        qint64 ayah = 0;

        bool operator==(const Ayah&) const = default;
    };

    std::variant<ContinueReading, Ayah> value;

    bool operator==(const WidgetLink&) const = default;

    /// "tarvilo".
    static const QString scheme;
    /// URL texts longer than this are never parsed.
    static constexpr qsizetype maximumLength = 2048;

    static WidgetLink continueReading() { return {ContinueReading{}}; }
    static WidgetLink ayah(qint64 surah, qint64 ayah) { return {Ayah{surah, ayah}}; }

    bool isContinueReading() const { return std::holds_alternative<ContinueReading>(value); }
    /// The ayah of an ayah link; none for the continue link.
    std::optional<MushafAyahKey> ayahKey() const;

    /// The link's URL.
    QUrl url() const;

    /// The link a URL stands for: the scheme "tarvilo" and a host compared without case; path components
    /// that are empty or only "/" dropped; query and fragment ignored. Host "continue" with no component is
    /// the continue link; host "ayah" with exactly two components, each a whole decimal integer of ASCII
    /// digits with an optional sign and within 64 bits, the surah from 1 to 114 and the ayah at least 1, is
    /// an ayah link (an ayah past the end of its surah passes here). Anything else, and any URL whose text is
    /// longer than `maximumLength`, gives none.
    static std::optional<WidgetLink> fromURL(const QUrl& url);
};

} // namespace tarvilo
