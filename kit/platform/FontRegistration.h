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
    /// The weight class (100 to 900, as QFont::Weight counts) and whether the face is italic or oblique:
    /// with the family, what picks this face among the faces of its family.
    int weight = 400;
    bool italic = false;
    /// True when the font was registered before this call, which then only added a reference; false when
    /// this call added the font to the process.
    bool alreadyRegistered = false;

    /// The family to draw the font with.
    QString family() const { return families.value(0); }

    bool operator==(const FontRegistration&) const = default;
};

} // namespace tarvilo
