#pragma once

#include <QString>
#include <QStringView>
#include <compare>
#include <optional>
#include <vector>

namespace tarvilo {

/// A release version: its dot-separated numbers and, when known, its build number.
struct AppVersion {
    /// At least one, each zero or more.
    std::vector<qint64> components;
    std::optional<qint64> build;

    /// Parses "1.2.3" (horizontal white space around it is ignored; every piece ASCII digits within 64 bits)
    /// with an optional build text (a signed decimal integer after trimming; anything else means no build).
    /// None when the version text is not such a version.
    static std::optional<AppVersion> parse(QStringView version,
                                           std::optional<QStringView> build = std::nullopt);

    /// Components compared after padding the shorter list with zeros; equal components order by build only
    /// when both have one.
    friend std::weak_ordering operator<=>(const AppVersion& a, const AppVersion& b);
    friend bool operator==(const AppVersion& a, const AppVersion& b) { return (a <=> b) == 0; }
};

/// `text` without spaces of the Unicode space-separator category and tabs at both ends; line breaks stay.
QStringView trimmedHorizontalSpace(QStringView text);

} // namespace tarvilo
