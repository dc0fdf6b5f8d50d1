#pragma once

#include <QString>

namespace tarvilo {

/// The licence record of one shipped font family, for the credits lists.
struct TarviloFontLicense {
    QString family;
    /// The shipped file names of the family, joined by ", ".
    QString fontFile;
    QString copyright;
    QString licenseName;
    /// The licence text's file name, next to the fonts.
    QString licenseFile;
    QString sourceURL;

    bool operator==(const TarviloFontLicense&) const = default;
};

} // namespace tarvilo
