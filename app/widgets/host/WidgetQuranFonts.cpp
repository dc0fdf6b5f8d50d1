#include "host/WidgetQuranFonts.h"

#include "data/mushaf/MushafDataLocation.h"
#include "reader/mushaf/DirectoryMushafPageFontProvider.h"
#include "reader/mushaf/MushafPageFontRegistry.h"

#include <QDir>

namespace tarvilo::WidgetQuranFonts {

namespace {

/// The registry keeps at most two page fonts registered; a daily ayah stands on one page.
constexpr qint64 kCapacity = 2;

} // namespace

std::unique_ptr<MushafPageFontRegistry> make(const std::optional<QString>& resourceFolder) {
    const std::optional<MushafDataLocation> bundled = MushafDataLocation::bundled(resourceFolder);
    if (!bundled) {
        return nullptr;
    }
    const QString fonts = QDir(bundled->editionRoot()).filePath(QStringLiteral("Fonts"));
    return std::make_unique<MushafPageFontRegistry>(std::make_shared<DirectoryMushafPageFontProvider>(fonts),
                                                    kCapacity, std::set<qint64>{});
}

MushafPageFontRegistry* registry() {
    // Never released: the fonts stay registered while the process lives, and nothing unregisters them after
    // the application object is gone.
    static MushafPageFontRegistry* const shared = make(MushafDataLocation::applicationResourceFolder()).release();
    return shared;
}

} // namespace tarvilo::WidgetQuranFonts
