#pragma once

#include "design/tokens/TarviloColorToken.h"
#include "reader/widget/WidgetFamily.h"
#include "reader/widget/WidgetKind.h"

#include <vector>

namespace tarvilo {

/// The desktop widgets this host offers, in the order continue reading, daily ayah, khatam, with their names
/// and backgrounds.
struct TarviloWidgetsBundle {
    struct Widget {
        WidgetKind kind;
        const char* nameKey;
        const char* descriptionKey;
        /// The background token.
        TarviloColorToken surface;
    };

    static const std::vector<Widget>& widgets();
    static const Widget& widget(WidgetKind kind);

    /// The catalogue key of a family's name in the widget menu.
    static const char* familyNameKey(WidgetFamily family);
};

} // namespace tarvilo
