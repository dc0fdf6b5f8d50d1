/*
 * Checks the About tab, first as a plain scene built from a version string and a set of sources,
 * then as a live view whose links are clicked. A recording opener takes the place of the browser,
 * so the addresses a click would open can be compared with the addresses of the links.
 */
#include "data/translation/IndonesianTranslation.h"
#include "settings/AboutSettingsView.h"
#include "settings/AppUpdateSettingsCard.h"
#include "settings/SettingsLink.h"
#include "support/RecordingUrlOpener.h"

#include <QAbstractButton>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

TarviloFontLicense font(const QString& family, const QString& sourceURL) {
    return TarviloFontLicense{family, family + u".ttf"_qs, u"Copyright "_qs + family, u"OFL"_qs, u"OFL.txt"_qs,
                              sourceURL};
}

AboutSettingsView::Sources sources(std::vector<TarviloFontLicense> fonts) {
    return {u"https://tarvilo.example/"_qs, u"https://quranenc.example/"_qs, u"https://qul.example/"_qs,
            std::move(fonts)};
}

TEST(AboutSettingsViewTest, OnlyWhatIsKnownShowsAndABadFontAddressLeavesOnlyItsLinkOut) {
    const AboutSettingsView::Scene scene = AboutSettingsView::scene(
        QString(), sources({font(u"Good"_qs, u"https://fonts.example/good"_qs), font(u"Bad"_qs, u"not a url"_qs),
                            font(u"Empty"_qs, QString()), font(u"Script"_qs, u"javascript:alert(1)"_qs)}));
    EXPECT_EQ(scene.versionLine, std::nullopt);
    ASSERT_TRUE(scene.home.has_value());
    EXPECT_EQ(scene.home->title, u"tarvilo.example"_qs);

    ASSERT_EQ(scene.fonts.size(), 4u);
    EXPECT_EQ(scene.fonts[0].source,
              (AboutSettingsView::Link{QUrl(u"https://fonts.example/good"_qs), qtTrId("about.fonts.source")}));
    // Index 0 is the good font. The other three, with plain words, an empty string and a
    // javascript: address, lose their link but keep their licence line.
    for (std::size_t i = 1; i < scene.fonts.size(); ++i) {
        SCOPED_TRACE(scene.fonts[i].family.toStdString());
        EXPECT_EQ(scene.fonts[i].source, std::nullopt);
        EXPECT_EQ(scene.fonts[i].copyright, u"Copyright "_qs + scene.fonts[i].family);
        EXPECT_EQ(scene.fonts[i].license, u"OFL (OFL.txt)"_qs);
    }

    // One line per known translation, in order, installed or not.
    const std::vector<IndonesianTranslation>& translations = IndonesianTranslation::allCases();
    ASSERT_EQ(scene.translationLines.size(), translations.size());
    for (std::size_t i = 0; i < translations.size(); ++i) {
        // Only the start is compared, since the rest of the line may depend on what is installed.
        EXPECT_TRUE(scene.translationLines[i].startsWith(translations[i].shortName()));
    }

    EXPECT_EQ(AboutSettingsView::scene(u"1.4.0"_qs, sources({})).versionLine,
              qtTrId("about.version").arg(u"1.4.0"_qs));
    EXPECT_TRUE(AboutSettingsView::scene(u"1.4.0"_qs, sources({})).fonts.empty());
}

TEST(AboutSettingsViewTest, TheLinksOpenTheirAddressesAndTheUpdateCardSaysWhenThereIsNoCheck) {
    test::RecordingUrlOpener opener;
    AboutSettingsView view(nullptr, u"1.4.0"_qs, opener, sources({font(u"Good"_qs, u"https://fonts.example/g"_qs)}));
    view.show();
    EXPECT_EQ(view.updateCard().currentScene(), std::nullopt);
    std::vector<QUrl> expected;
    for (SettingsLink* link : view.findChildren<SettingsLink*>()) {
        link->click();
        expected.push_back(link->url());
    }
    // Two empty lists would compare equal, so the view has to hold at least one link for the next
    // check to mean something.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(opener.opened, expected);
    EXPECT_NE(std::find(expected.begin(), expected.end(), QUrl(u"https://fonts.example/g"_qs)), expected.end());
}

} // namespace
