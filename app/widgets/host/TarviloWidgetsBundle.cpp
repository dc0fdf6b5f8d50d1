/*
 * Holds the table that ties each widget kind to its text keys and background token, and looks rows
 * up by kind. The table is built on the first call and lives until the program ends, so references
 * into it stay valid.
 */
#include "host/TarviloWidgetsBundle.h"

#include "reader/widget/WidgetTheme.h"

#include <algorithm>

namespace tarvilo {

const std::vector<TarviloWidgetsBundle::Widget>& TarviloWidgetsBundle::widgets() {
    static const std::vector<Widget> all{
        {WidgetKind::continueReading, "widget.continue.name", "widget.continue.description",
         WidgetTheme::continueSurface},
        {WidgetKind::dailyAyah, "widget.daily.name", "widget.daily.description", WidgetTheme::dailySurface},
        {WidgetKind::khatam, "widget.khatam.name", "widget.khatam.description", WidgetTheme::khatamSurface},
    };
    return all;
}

const TarviloWidgetsBundle::Widget& TarviloWidgetsBundle::widget(WidgetKind kind) {
    const std::vector<Widget>& all = widgets();
    // The search result is dereferenced directly, so a kind passed in must have a row in
    // widgets().
    return *std::find_if(all.begin(), all.end(), [kind](const Widget& widget) { return widget.kind == kind; });
}

const char* TarviloWidgetsBundle::familyNameKey(WidgetFamily family) {
    switch (family) {
    case WidgetFamily::small:
        return "widget.host.family.small";
    case WidgetFamily::medium:
        return "widget.host.family.medium";
    case WidgetFamily::large:
        return "widget.host.family.large";
    }
    // A value outside the three cases gets the key of the small size.
    return "widget.host.family.small";
}

} // namespace tarvilo
