#pragma once

#include "FakeSplashTimer.h"
#include "mushafdata/MushafDataModel.h"
#include "onboarding/OnboardingSession.h"
#include "onboarding/OnboardingView.h"
#include "reader/ReadingPreferencesStore.h"
#include "reader/ReadingSettings.h"
#include "support/FakeFontRegistrar.h"
#include "support/FakeMotionPreference.h"
#include "support/FakeTranslationStore.h"
#include "support/FakeUserDefaults.h"
#include "support/MushafDataRoots.h"

#include <QTest>
#include <memory>

namespace tarvilo::test {

/// A mushaf data model over the sample roots (built-in madinah1405 and indopak15, downloaded madinah1441)
/// with fake fonts and translations, reading settings over fake user defaults, and an onboarding session on
/// its steps; motion is reduced unless a test says otherwise.
struct OnboardingViewRig {
    MushafDataRoots roots;
    FakeFontRegistrar registrar;
    std::shared_ptr<FakeTranslationStore> translations = std::make_shared<FakeTranslationStore>();
    std::shared_ptr<FakeUserDefaults> defaults = std::make_shared<FakeUserDefaults>();
    ReadingSettings settings{ReadingPreferencesStore(defaults)};
    std::unique_ptr<MushafDataModel> data;
    FakeMotionPreference motion{true};
    std::shared_ptr<FakeSplashTimer::Wait> wait = std::make_shared<FakeSplashTimer::Wait>();
    std::unique_ptr<OnboardingSession> session;

    /// Over the sample roots (empty ones without `filled`), or over the given roots; `opener` opens the
    /// editions' stores in place of the data model's own way.
    explicit OnboardingViewRig(bool filled = true, MushafDataModel::StoreOpener opener = {})
        : roots(filled) {
        start(roots.writable(), roots.builtIn(), std::move(opener));
    }
    OnboardingViewRig(const MushafDataLocation& writable, const MushafDataLocation& builtIn) {
        start(writable, builtIn, {});
    }

    /// The steps, shown at `width`.
    std::unique_ptr<OnboardingView> view(MushafEditionDownloads* downloads = nullptr, int width = 1100) {
        auto made = std::make_unique<OnboardingView>(*session, *data, downloads, motion);
        made->resize(width, 720);
        made->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(made.get()));
        return made;
    }

private:
    void start(const std::optional<MushafDataLocation>& writable, const std::optional<MushafDataLocation>& builtIn,
               MushafDataModel::StoreOpener opener) {
        MushafDataRoots::acceptSampleFonts(registrar);
        data = std::make_unique<MushafDataModel>(writable, builtIn, translations, MushafLayoutEdition::madinah1405,
                                                 registrar, std::move(opener));
        data->reload();
        session = std::make_unique<OnboardingSession>(OnboardingStore(defaults), settings, *data,
                                                      std::make_unique<FakeSplashTimer>(wait));
        wait->elapse();
    }
};

} // namespace tarvilo::test
