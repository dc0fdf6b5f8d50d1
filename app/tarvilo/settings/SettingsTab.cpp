/*
 * Maps each settings tab to a stable text value and to a label key, and reads the text value back
 * by searching the list of tabs.
 */
#include "settings/SettingsTab.h"

#include <QtGlobal>

namespace tarvilo {

const std::vector<SettingsTab>& SettingsTab::allCases() {
    // Keep this in the order of the enum: the tab bar builds its buttons from this list but finds
    // them by enum value.
    static const std::vector<SettingsTab> cases{general, downloads, sources, about};
    return cases;
}

QString SettingsTab::rawValue() const {
    switch (value_) {
    case general:
        return QStringLiteral("general");
    case downloads:
        return QStringLiteral("downloads");
    case sources:
        return QStringLiteral("sources");
    case about:
        return QStringLiteral("about");
    }
    return {};
}

std::optional<SettingsTab> SettingsTab::fromRawValue(const QString& raw) {
    for (const SettingsTab tab : allCases()) {
        // The comparison is case-sensitive, so "Sources" gives none.
        if (tab.rawValue() == raw) {
            return tab;
        }
    }
    return std::nullopt;
}

const char* SettingsTab::labelKey() const {
    switch (value_) {
    case general:
        // Only marks the key for the translation tools; the caller looks the text up.
        return QT_TRID_NOOP("settings.tab.general");
    case downloads:
        return QT_TRID_NOOP("settings.tab.downloads");
    case sources:
        return QT_TRID_NOOP("settings.tab.sources");
    case about:
        return QT_TRID_NOOP("settings.tab.about");
    }
    return "";
}

} // namespace tarvilo
