#pragma once

#include "localization/LanguagePreference.h"
#include "mushafdata/MushafDataModel.h"
#include "reader/ReadingSettings.h"
#include "settings/SettingsNavigator.h"
#include "settings/SettingsRoot.h"
#include "support/FakeUserDefaults.h"
#include "support/RecordingUrlOpener.h"

#include <memory>

namespace tarvilo::test {

/// The shared objects a settings root is made from, with nothing optional: no mushaf data, no stores, no
/// downloads, no update models. Tests fill in what they need before `inputs()`.
struct SettingsRig {
    std::shared_ptr<FakeUserDefaults> defaults = std::make_shared<FakeUserDefaults>();
    ReadingSettings settings{ReadingPreferencesStore(defaults)};
    MushafDataModel data{std::nullopt, std::nullopt, nullptr, MushafLayoutEdition::madinah1405};
    RecordingUrlOpener opener;
    SettingsNavigator navigator;

    SettingsRoot::Inputs inputs() {
        return SettingsRoot::Inputs{
            .settings = settings,
            .data = data,
            .translations = nullptr,
            .updates = nullptr,
            .storageDirectory = std::nullopt,
            .dataFolder = QString(),
            .audio = nullptr,
            .editionDownloads = nullptr,
            .appUpdates = nullptr,
            .height = 560,
            .languagePreference = LanguagePreference(defaults),
            .languageAtLaunch = LanguageChoice::system,
            .relaunch = {},
            .version = QString(),
            .urlOpener = opener,
            .navigator = navigator,
        };
    }
};

} // namespace tarvilo::test
