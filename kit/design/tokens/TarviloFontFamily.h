#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tarvilo {

/// The three font families of the text styles. A family names the installed families it prefers, in order,
/// and falls back to a system face when none is installed.
class TarviloFontFamily {
public:
    enum Value : unsigned char { quran, logo, ui };

    constexpr TarviloFontFamily(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    static const std::vector<TarviloFontFamily>& allCases();
    static std::optional<TarviloFontFamily> fromRawValue(const QString& rawValue);
    /// "quran", "logo" or "ui".
    QString rawValue() const;

    /// The installed family names this family prefers, most preferred first.
    QStringList preferredNames() const;

    /// The first preferred name that `installedFamilies` holds exactly (same letters and case), else none.
    std::optional<QString> installedName(const QStringList& installedFamilies) const;
    /// The first preferred name installed in this process, once the shipped fonts are registered (this
    /// registers them when nothing has yet). Asked afresh on every call, so a family installed while the
    /// application runs is used from the next call on.
    std::optional<QString> installedName() const;

    /// The system face used when no preferred family is installed: Amiri (else serif) for `quran`, serif for
    /// `logo`, the general interface face for `ui`.
    QFont fallbackFont() const;

private:
    Value value_;
};

} // namespace tarvilo
