#pragma once

#include "reader/mushaf/MushafPageFontRegistry.h"

#include <QRawFont>
#include <QString>
#include <optional>

namespace tarvilo {

class FontRegistrar;

/// The one tajweed font file of a data location ("TajweedFonts/UthmanicHafs_V22.ttf"). It registers the
/// file with the process on first use, reports the font's PostScript name, answers whether the font has a
/// glyph for every character of a text, and drops its registration on `unregister()`. The registrar counts
/// references: this registry holds exactly one while resolved, whether it added the font to the process or
/// found it there, so a font another owner registered first stays after `unregister()`. Destroying the
/// registry does not unregister; only `unregister()` does. Confined to the GUI thread.
class TajweedFontRegistry {
public:
    static QString fontsFolderName() { return QStringLiteral("TajweedFonts"); }
    static QString fontFileName() { return QStringLiteral("UthmanicHafs_V22.ttf"); }
    /// The pixel size of the coverage font.
    static constexpr int coverageSize = 12;

    /// Stores the path; no file access, no registration.
    explicit TajweedFontRegistry(QString url);
    TajweedFontRegistry(QString url, FontRegistrar& registrar);
    TajweedFontRegistry(const TajweedFontRegistry&) = delete;
    TajweedFontRegistry& operator=(const TajweedFontRegistry&) = delete;

    const QString& url() const { return url_; }
    /// Whether a file exists at the path now; registers nothing.
    bool isAvailable() const;
    /// The font's PostScript name, registering the file on the first success; none when the file is missing
    /// or not a usable font (nothing is then kept, so the next call looks again).
    std::optional<QString> fontName();
    /// Whether the font has a non-zero glyph for every Unicode scalar of `text`; false when the font cannot
    /// be resolved.
    bool covers(const QString& text);
    /// Drops this registry's reference and forgets the name and the coverage font.
    void unregister();

    /// True when this registry's registration added the font to the process.
    bool registeredHere() const { return registration_ && registration_->registeredHere; }

private:
    QString url_;
    FontRegistrar& registrar_;
    std::optional<MushafPageFontRegistry::Registration> registration_;
    std::optional<QRawFont> coverageFont_;
};

} // namespace tarvilo
