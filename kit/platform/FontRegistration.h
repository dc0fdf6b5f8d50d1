#pragma once

#include <QString>
#include <QStringList>

namespace tarvilo {

/// What registering a font with the process's registrar gave.
struct FontRegistration {
    /// The PostScript name from the font's 'name' table; empty when the font has none.
    QString postScriptName;
    /// The family names under which the font can be drawn, the one to draw with first.
    QStringList families;
    /// True when the font was registered before this call, which then only added a reference; false when
    /// this call added the font to the process.
    bool alreadyRegistered = false;

    /// The family to draw the font with.
    QString family() const { return families.value(0); }

    bool operator==(const FontRegistration&) const = default;
};

} // namespace tarvilo
