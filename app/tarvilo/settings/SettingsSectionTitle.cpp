/*
 * Looks its text up by key once, at construction, and makes sure the heading presentation is
 * installed.
 */
#include "settings/SettingsSectionTitle.h"

#include "settings/SettingsAccessibility.h"

namespace tarvilo {

SettingsSectionTitle::SettingsSectionTitle(const char* key, QWidget* parent)
    : TarviloLabel(qtTrId(key), TarviloTextStyle::label, TarviloColorToken::textMuted, parent) {
    SettingsAccessibility::install();
}

} // namespace tarvilo
