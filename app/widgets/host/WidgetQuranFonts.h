#pragma once

#include <QString>
#include <memory>
#include <optional>

namespace tarvilo {

class MushafPageFontRegistry;

/// The page fonts the daily ayah's glyph words are drawn with: those of the application's built-in default
/// edition, whatever edition the reader uses, since the application prepares the glyph words for it.
namespace WidgetQuranFonts {

/// Created on first use from the application's resource folder, then the same for the life of the process;
/// null when the built-in edition or its fonts cannot be found. GUI thread only.
MushafPageFontRegistry* registry();

/// A registry over the "Fonts" of the default edition built into `resourceFolder` (capacity 2, nothing
/// pinned); null when that edition is not installed there.
std::unique_ptr<MushafPageFontRegistry> make(const std::optional<QString>& resourceFolder);

} // namespace WidgetQuranFonts

} // namespace tarvilo
