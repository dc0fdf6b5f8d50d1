/*
 * Pins down how reading preferences are encoded, decoded, limited, stored and announced.
 * ReadingPreferences turns itself into JSON and back, ReadingPreferencesStore keeps that JSON as
 * bytes under one key, and ReadingSettings holds the current value, saves it and signals when it
 * changes. Decoding has two levels of strictness: some keys spoil the whole record, others fall
 * back alone. A record that cannot be decoded loads as the defaults.
 */
#include "reader/ReadingPreferencesStore.h"
#include "reader/ReadingSettings.h"
#include "support/FakeUserDefaults.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <limits>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

// A record that fails to decode yields a font scale of 1.0, which differs from the values expected
// by the callers, so a failure cannot pass unnoticed.
ReadingPreferences decodedOrDefaults(const char* json) {
    return ReadingPreferences::fromJson(json).value_or(ReadingPreferences());
}

// Each field differs from its default, so a key lost in encoding or decoding makes the comparison
// fail. A new field should be given a value other than its default here as well.
ReadingPreferences everyFieldSet() {
    return ReadingPreferences(ReadingTheme::dark, 1.2, MushafEdition::indopak15, false,
                              PageDisplayMode::double_, IndonesianTranslation::sabiq, ReadingMode::ayah,
                              QStringLiteral("ibnu-katsir"), ReadingTextSize::largest,
                              QStringLiteral("alafasy"), true);
}

// The tafsir and reciter ids have no default, so they are left out rather than written as null.
// Comparing parsed objects keeps the test independent of key order and spacing.
TEST(ReadingPreferencesTest, DefaultsEncodeNineKeys) {
    const QJsonObject object = QJsonDocument::fromJson(ReadingPreferences().toJson()).object();
    EXPECT_EQ(object, QJsonDocument::fromJson(R"({"theme":"light","fontScale":1,"mushaf":"madinah1405",
        "showsTranslationOnAyahTap":true,"pageMode":"automatic","translation":"indonesian_affairs",
        "readingMode":"mushaf","longTextSize":"standard","showsTajweed":false})")
                          .object());
    // A missing key never fails a record; it just leaves the default in place.
    EXPECT_EQ(ReadingPreferences::fromJson("{}"), ReadingPreferences());
}

TEST(ReadingPreferencesTest, EveryFieldRoundTrips) {
    const ReadingPreferences preferences = everyFieldSet();
    const QJsonObject object = QJsonDocument::fromJson(preferences.toJson()).object();
    // The nine keys that are always written, plus tafsirId and reciterId, which are set here.
    EXPECT_EQ(object.size(), 11);
    EXPECT_EQ(object.value(QStringLiteral("tafsirId")), QStringLiteral("ibnu-katsir"));
    // The enumerator is called double_ because double is a C++ keyword; the stored value has no
    // underscore.
    EXPECT_EQ(object.value(QStringLiteral("pageMode")), QStringLiteral("double"));
    EXPECT_EQ(object.value(QStringLiteral("longTextSize")), QStringLiteral("largest"));
    EXPECT_EQ(ReadingPreferences::fromJson(preferences.toJson()), preferences);
}

TEST(ReadingPreferencesTest, DecodesKeyByKeyWithFallbacks) {
    // Builds an expected result from the defaults plus one change, so each row states only what
    // its JSON should alter.
    const auto with = [](auto change) {
        ReadingPreferences preferences;
        change(preferences);
        return preferences;
    };
    struct Case {
        const char* json;
        std::optional<ReadingPreferences> decoded;
    };
    // The strict keys fail on a wrong type as well as on an unknown value, and take valid
    // neighbours down with them: the first row loses its mushaf too. Null counts as missing even
    // for the strict pageMode. A number out of range is no failure: a fontScale of 5 is limited to
    // 1.4. Text that is not a JSON object decodes to nothing.
    const Case cases[] = {
        // These four keys fail the whole record.
        {R"({"theme":"midnight","mushaf":"indopak15"})", std::nullopt},
        {R"({"fontScale":"1.2"})", std::nullopt},
        {R"({"showsTranslationOnAyahTap":"yes"})", std::nullopt},
        {R"({"pageMode":"Double"})", std::nullopt},
        {R"({"theme":3})", std::nullopt},
        // Any other key falls back alone.
        {R"({"mushaf":"Madinah1405","fontScale":1.2})", with([](auto& p) { p.setFontScale(1.2); })},
        {R"({"mushaf":"madinah1441","translation":"indonesian_other"})",
         with([](auto& p) { p.mushaf = MushafEdition::madinah1441; })},
        {R"({"longTextSize":"huge","readingMode":"ayah"})",
         with([](auto& p) { p.readingMode = ReadingMode::ayah; })},
        {R"({"showsTajweed":"true","theme":"sepia"})", with([](auto& p) { p.theme = ReadingTheme::sepia; })},
        {R"({"tafsirId":7,"reciterId":"husary"})",
         with([](auto& p) { p.reciterId = QStringLiteral("husary"); })},
        {R"({"readingMode":null,"pageMode":null,"extra":[1,2]})", ReadingPreferences()},
        {R"({"fontScale":5})", with([](auto& p) { p.setFontScale(1.4); })},
        {"[]", std::nullopt},
        {"not json", std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.json);
        EXPECT_EQ(ReadingPreferences::fromJson(test.json), test.decoded);
    }
}

TEST(ReadingPreferencesTest, NormalisesTheFontScale) {
    struct Case {
        double given;
        double normalised;
    };
    // Scales are rounded to tenths and kept between 0.8 and 1.4. A value halfway goes up, so 1.25
    // becomes 1.3. NaN and infinity fall back to 1.0, so infinity is not treated as a very large
    // number that would end at 1.4.
    const Case cases[] = {
        {5, 1.4},
        {0.1, 0.8},
        {-2, 0.8},
        {1.26, 1.3},
        {1.25, 1.3},
        {1.04, 1.0},
        {std::numeric_limits<double>::quiet_NaN(), 1.0},
        {std::numeric_limits<double>::infinity(), 1.0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.given);
        ReadingPreferences preferences;
        preferences.setFontScale(test.given);
        EXPECT_DOUBLE_EQ(preferences.fontScale(), test.normalised);
    }
    // Decoding applies the same limits and rounding as the setter.
    EXPECT_DOUBLE_EQ(decodedOrDefaults(R"({"fontScale":0.1})").fontScale(), 0.8);
    EXPECT_DOUBLE_EQ(decodedOrDefaults(R"({"fontScale":1.26})").fontScale(), 1.3);

    ReadingPreferences preferences;
    preferences.decreaseFontScale();
    EXPECT_DOUBLE_EQ(preferences.fontScale(), 0.9);
    // Ten steps are more than the range holds: 0.9 reaches 1.4 after five, and the other five
    // change nothing. The close comparison would also expose an error building up from repeated
    // steps of a tenth.
    for (int step = 0; step < 10; ++step) {
        preferences.increaseFontScale();
    }
    EXPECT_DOUBLE_EQ(preferences.fontScale(), 1.4);
    EXPECT_FALSE(preferences.canIncreaseFontScale());
    EXPECT_TRUE(preferences.canDecreaseFontScale());
    // From 1.4 it takes six steps down to 0.8; the remaining four have no effect.
    for (int step = 0; step < 10; ++step) {
        preferences.decreaseFontScale();
    }
    EXPECT_DOUBLE_EQ(preferences.fontScale(), 0.8);
    EXPECT_FALSE(preferences.canDecreaseFontScale());
}

TEST(ReadingPreferencesTest, TextSizesStepWithinTheirRange) {
    const std::vector<ReadingTextSize>& sizes = ReadingTextSize::allCases();
    // Must hold before the loop, which uses the same index for the five expected scales.
    ASSERT_EQ(sizes.size(), 5u);
    const double scales[] = {1.0, 1.15, 1.3, 1.5, 1.75};
    for (size_t index = 0; index < sizes.size(); ++index) {
        EXPECT_EQ(sizes[index].scale(), scales[index]);
        EXPECT_EQ(ReadingTextSize::fromRawValue(sizes[index].rawValue()), sizes[index]);
    }
    // The underscore keeps the enumerator apart from the method larger() and is not part of the
    // stored value.
    EXPECT_EQ(ReadingTextSize(ReadingTextSize::larger_).rawValue(), QStringLiteral("larger"));
    // At either end of the range there is no neighbour, so the result is empty rather than the
    // same size again.
    EXPECT_EQ(ReadingTextSize(ReadingTextSize::largest).larger(), std::nullopt);
    EXPECT_EQ(ReadingTextSize(ReadingTextSize::small).smaller(), std::nullopt);
    EXPECT_EQ(ReadingTextSize(ReadingTextSize::standard).larger(), ReadingTextSize::large);
    EXPECT_FALSE(ReadingTextSize(ReadingTextSize::largest).canIncrease());
    ReadingTextSize size = ReadingTextSize::largest;
    // Unlike larger(), the changing form simply stays where it is at the end of the range.
    size.increase();
    EXPECT_EQ(size, ReadingTextSize::largest);
    size.decrease();
    EXPECT_EQ(size, ReadingTextSize::larger_);
    EXPECT_EQ(ReadingTextSize::defaultSize, ReadingTextSize::standard);
}

TEST(ReadingPreferencesTest, RawValuesMatchExactlyAndEditionsMapBothWays) {
    EXPECT_EQ(MushafEdition::fromRawValue(QStringLiteral("madinah1441")), MushafEdition::madinah1441);
    // Matching is case-sensitive, which is why a differently written value in a stored record
    // counts as unknown.
    EXPECT_EQ(MushafEdition::fromRawValue(QStringLiteral("Madinah1441")), std::nullopt);
    EXPECT_EQ(ReadingTheme::fromRawValue(QStringLiteral("Dark")), std::nullopt);
    EXPECT_EQ(ReadingMode::fromRawValue(QStringLiteral("ayah")), ReadingMode::ayah);
    // The loop pairs both lists by index, so an edition has to be added to both, at the same
    // position and with the same raw value.
    ASSERT_EQ(MushafEdition::allCases().size(), MushafLayoutEdition::allCases().size());
    for (size_t index = 0; index < MushafEdition::allCases().size(); ++index) {
        const MushafEdition edition = MushafEdition::allCases()[index];
        EXPECT_EQ(edition.layoutEdition(), MushafLayoutEdition::allCases()[index]);
        EXPECT_EQ(edition.rawValue(), edition.layoutEdition().rawValue());
        EXPECT_EQ(MushafEdition::from(edition.layoutEdition()), edition);
    }
}

TEST(ReadingPreferencesStoreTest, LoadsDefaultsForMissingOrDamagedRecords) {
    auto defaults = std::make_shared<FakeUserDefaults>();
    const ReadingPreferencesStore store(defaults);
    EXPECT_EQ(store.key, QStringLiteral("reading.preferences.v1"));
    EXPECT_EQ(store.load(), ReadingPreferences());

    store.save(everyFieldSet());
    EXPECT_EQ(store.load(), everyFieldSet());

    // The theme is unknown, which fails the whole record, so the valid mushaf is lost as well and
    // plain defaults come back.
    defaults->setData(store.key, R"({"theme":"night","mushaf":"indopak15"})");
    EXPECT_EQ(store.load(), ReadingPreferences());
    // This JSON would decode to the dark theme, but it is stored as a string and not as bytes, so
    // the store treats it as no record.
    defaults->setValue(store.key, QStringLiteral(R"({"theme":"dark"})"));
    EXPECT_EQ(store.load(), ReadingPreferences());
}

TEST(ReadingSettingsTest, SavesAndSignalsOnlyRealChanges) {
    auto defaults = std::make_shared<FakeUserDefaults>();
    ReadingSettings settings{ReadingPreferencesStore(defaults)};
    QSignalSpy changed(&settings, &ReadingSettings::preferencesChanged);
    // Creating the settings only reads; nothing is written until something changes.
    EXPECT_TRUE(defaults->writes.isEmpty());
    EXPECT_EQ(settings.preferences(), ReadingPreferences());

    // Setting an equal value neither writes nor signals.
    settings.setPreferences(settings.preferences());
    EXPECT_TRUE(defaults->writes.isEmpty());
    EXPECT_EQ(changed.count(), 0);

    settings.update([](ReadingPreferences& preferences) { preferences.mushaf = MushafEdition::indopak15; });
    // The second identical update finds nothing changed, so the two calls together cause one write
    // and one signal.
    settings.update([](ReadingPreferences& preferences) { preferences.mushaf = MushafEdition::indopak15; });
    EXPECT_EQ(defaults->writes.size(), 1);
    EXPECT_EQ(changed.count(), 1);

    settings.update([](ReadingPreferences& preferences) { preferences.increaseFontScale(); });
    EXPECT_EQ(defaults->writes.size(), 2);
    EXPECT_EQ(changed.count(), 2);
    // Read back through a separate store: the later update must have saved the whole record,
    // keeping the earlier mushaf beside the scale raised from 1.0 to 1.1.
    const ReadingPreferences saved = ReadingPreferencesStore(defaults).load();
    EXPECT_EQ(saved.mushaf, MushafEdition::indopak15);
    EXPECT_DOUBLE_EQ(saved.fontScale(), 1.1);
}

TEST(ReadingSettingsTest, DamagedRecordStaysUntilTheNextChange) {
    auto defaults = std::make_shared<FakeUserDefaults>();
    defaults->setData(ReadingPreferencesStore::defaultKey, "{broken");
    defaults->writes.clear();
    ReadingSettings settings{ReadingPreferencesStore(defaults)};
    EXPECT_EQ(settings.preferences(), ReadingPreferences());
    // Falling back to the defaults must not overwrite what is stored.
    EXPECT_EQ(defaults->data(ReadingPreferencesStore::defaultKey), QByteArray("{broken"));
    settings.update([](ReadingPreferences& preferences) { preferences.showsTajweed = true; });
    // The next real change replaces the damaged bytes with a complete record that decodes again.
    EXPECT_TRUE(ReadingPreferencesStore(defaults).load().showsTajweed);
}

} // namespace
