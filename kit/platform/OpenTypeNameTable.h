#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace tarvilo {

/// Reads names out of an OpenType 'name' table (the raw bytes of the table, as a font hands them out).
/// Every read is bounds-checked: a damaged table gives no name, never a read past its end.
class OpenTypeNameTable {
public:
    /// Name ID 6, the PostScript name.
    static constexpr quint16 postScriptNameID = 6;

    /// The PostScript name of the font: name ID 6 from a Windows Unicode record (English first), else a
    /// Unicode-platform record, else a Macintosh Roman record. None when the table holds no such name.
    static std::optional<QString> postScriptName(const QByteArray& table);

    /// The name with `nameID` by the same preference as `postScriptName`.
    static std::optional<QString> name(const QByteArray& table, quint16 nameID);
};

} // namespace tarvilo
