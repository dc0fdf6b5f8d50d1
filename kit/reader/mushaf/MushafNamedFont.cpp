#include "reader/mushaf/MushafNamedFont.h"

#include "platform/FontRegistrar.h"
#include "platform/OpenTypeNameTable.h"

#include <QRawFont>

namespace tarvilo {

QFont MushafNamedFont::font(const QString& name, int pixelSize) {
    return font(name, pixelSize, FontRegistrar::shared());
}

QFont MushafNamedFont::font(const QString& name, int pixelSize, const FontRegistrar& registrar) {
    QFont font;
    font.setFamilies({registrar.familyForPostScriptName(name).value_or(name)});
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

QString MushafNamedFont::postScriptName(const QRawFont& raw) {
    if (!raw.isValid()) {
        return {};
    }
    return OpenTypeNameTable::postScriptName(raw.fontTable("name")).value_or(QString());
}

} // namespace tarvilo
