/*
 * Covers the menu of an ayah from its entries to the text it copies. AyahMenuActions carries
 * optional handlers; the model derives the enabled entries from them and sends a chosen action to
 * its handler. Copying has no handler there, and its text is composed from the stored ayah, an
 * optional translation and a reference line. A failed surah read drops the copy text, while a bare
 * reference falls back to numbers.
 */
#include "reader/ayahmenu/AyahCopyText.h"
#include "reader/ayahmenu/AyahMenuModel.h"
#include "reader/ayahmenu/AyahReference.h"
#include "support/FaultyMushafStore.h"
#include "support/FakeTranslationStore.h"
#include "support/MushafDatabaseBuilder.h"

#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

TEST(AyahMenuModelTest, EntriesListSixActionsEnabledByTheirHandlers) {
    const std::vector<AyahMenuEntry> none = AyahMenuModel::entries(AyahMenuActions::none());
    const std::vector<AyahMenuEntry> expected{
        {AyahMenuAction::translation, false}, {AyahMenuAction::tafsir, false}, {AyahMenuAction::play, false},
        {AyahMenuAction::bookmark, false},    {AyahMenuAction::copy, true},    {AyahMenuAction::share, false}};
    // Copy is enabled even with no handlers, since it does not depend on one. The entries stay in
    // a fixed order and are disabled, not removed.
    EXPECT_EQ(none, expected);
    for (const AyahMenuEntry& entry : none) {
        // Share is the one primary entry, whether enabled or not.
        EXPECT_EQ(entry.isPrimary(), entry.action == AyahMenuAction::share);
    }

    AyahMenuActions some;
    some.play = [](MushafAyahKey) {};
    some.share = [](MushafAyahKey) {};
    const std::vector<AyahMenuEntry> entries = AyahMenuModel::entries(some);
    std::vector<bool> enabled;
    for (const AyahMenuEntry& entry : entries) {
        enabled.push_back(entry.isEnabled);
    }
    // Play and share have handlers, so the third and sixth entries turn on, next to copy, the
    // fifth.
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, true, false, true, true}));
}

TEST(AyahMenuModelTest, PerformCallsOnlyTheMatchingHandler) {
    std::vector<std::pair<QString, MushafAyahKey>> calls;
    const auto recorder = [&calls](const char* name) {
        return [&calls, name](MushafAyahKey key) { calls.emplace_back(QString::fromLatin1(name), key); };
    };
    // Five handlers for six actions, filled by position. Each records its own name, so a handler
    // in the wrong place shows up as a wrong name below.
    AyahMenuActions all{recorder("translation"), recorder("tafsir"), recorder("play"), recorder("bookmark"),
                        recorder("share")};
    for (const AyahMenuAction action : allAyahMenuActions) {
        SCOPED_TRACE(toRawValue(action).toStdString());
        calls.clear();
        const bool ran = AyahMenuModel::perform(action, {2, 255}, all);
        // perform() returns false for copy even with all handlers set, which tells the caller that
        // nothing ran.
        if (action == AyahMenuAction::copy) {
            EXPECT_FALSE(ran);
            EXPECT_TRUE(calls.empty());
        } else {
            EXPECT_TRUE(ran);
            ASSERT_EQ(calls.size(), 1u);
            // The recorded names equal the raw values, so this ties each action to its own
            // handler.
            EXPECT_EQ(calls[0].first, toRawValue(action));
            EXPECT_EQ(calls[0].second, (MushafAyahKey{2, 255}));
        }
        EXPECT_FALSE(AyahMenuModel::perform(action, {2, 255}, AyahMenuActions::none()));
    }
}

TEST(AyahMenuActionTest, RawValuesAndTitleKeys) {
    QStringList raw;
    for (const AyahMenuAction action : allAyahMenuActions) {
        raw.append(toRawValue(action));
        EXPECT_EQ(ayahMenuActionFromRawValue(toRawValue(action)), action);
    }
    EXPECT_EQ(raw, (QStringList{"translation", "tafsir", "play", "bookmark", "copy", "share"}));
    // Raw values are matched by case: "copy" is known, "Copy" is not.
    EXPECT_EQ(ayahMenuActionFromRawValue(QStringLiteral("Copy")), std::nullopt);
    EXPECT_STREQ(ayahMenuActionTitleKey(AyahMenuAction::bookmark, false), "ayahmenu.bookmark");
    EXPECT_STREQ(ayahMenuActionTitleKey(AyahMenuAction::bookmark, true), "ayahmenu.bookmark.remove");
    // The flag switches the bookmark title to removal; copy keeps its title when the flag is set.
    EXPECT_STREQ(ayahMenuActionTitleKey(AyahMenuAction::copy, true), "ayahmenu.copy");
}

TEST(AyahCopyTextTest, ComposedTexts) {
    const TranslationVerse plain{2, 255, QStringLiteral("Allah, tidak ada tuhan"), QString()};
    const TranslationVerse footnoted{2, 255, QStringLiteral("Kursi-Nya[1]"), QStringLiteral("[1] Ilmu-Nya")};
    struct Case {
        const char* name;
        std::optional<AyahCopyText::Translation> translation;
        QString text;
    };
    // Pieces are joined by a blank line, and an empty footnote adds no piece and no extra gap. The
    // attribution given with a translation does not appear in the text.
    const Case cases[] = {
        {"without a translation", std::nullopt, QStringLiteral("ARABIC\n\nQS. Al-Baqarah: 255\nTarvilo")},
        {"with a translation", AyahCopyText::Translation{plain, QStringLiteral("Kemenag · QuranEnc · v1")},
         QStringLiteral("ARABIC\n\nAllah, tidak ada tuhan\n\nQS. Al-Baqarah: 255\nTarvilo")},
        {"with footnotes", AyahCopyText::Translation{footnoted, QStringLiteral("x")},
         QStringLiteral("ARABIC\n\nKursi-Nya[1]\n\n[1] Ilmu-Nya\n\nQS. Al-Baqarah: 255\nTarvilo")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AyahCopyText::compose(QStringLiteral("ARABIC"), QStringLiteral("Al-Baqarah"), 255, c.translation),
                  c.text);
    }
}

TEST(AyahCopyTextTest, TextOfAStoredAyah) {
    test::FaultyMushafStore store(test::sampleMushafDataset());
    // The expected pieces are read from the same store while it still works, so they follow the
    // sample data.
    const QString arabic = store.ayah(2, 5)->text;
    const QString surahName = store.surah(2)->nameSimple;
    auto translations = std::make_shared<test::FakeTranslationStore>();

    // Nothing installed, then the preferred translation lacking the verse: no translation piece.
    EXPECT_EQ(AyahCopyText::text({2, 5}, store, translations, IndonesianTranslation::kemenag),
              arabic + "\n\nQS. " + surahName + ": 5\nTarvilo");
    // Kemenag is now installed but holds 2:4 alone, so 2:5 still has no verse to add.
    translations->install(IndonesianTranslation::kemenag, {{2, 4, QStringLiteral("Dan mereka"), QString()}});
    EXPECT_EQ(AyahCopyText::text({2, 5}, store, translations, IndonesianTranslation::kemenag),
              arabic + "\n\nQS. " + surahName + ": 5\nTarvilo");
    // Sabiq is not installed, so the text takes the verse from Kemenag, the first installed
    // translation.
    EXPECT_EQ(AyahCopyText::text({2, 4}, store, translations, IndonesianTranslation::sabiq),
              store.ayah(2, 4)->text + "\n\nDan mereka\n\nQS. " + surahName + ": 4\nTarvilo");

    // A missing surah or ayah, or a failing read, gives no text.
    EXPECT_EQ(AyahCopyText::text({3, 1}, store, translations, IndonesianTranslation::kemenag), std::nullopt);
    // The ayah can still be read, but without the surah name the whole text is given up.
    store.failing = {test::FaultyMushafStore::Operation::surah};
    EXPECT_EQ(AyahCopyText::text({2, 5}, store, translations, IndonesianTranslation::kemenag), std::nullopt);
}

TEST(AyahReferenceTest, SurahNameOrNumbers) {
    test::FaultyMushafStore store(test::sampleMushafDataset());
    EXPECT_EQ(AyahReference::text({2, 5}, store), QStringLiteral("QS. ") + store.surah(2)->nameSimple + ": 5");
    // Surah 3 is not in the sample, so there is no name to show and the numbers are used as given.
    EXPECT_EQ(AyahReference::text({3, 7}, store), QStringLiteral("3:7"));
    store.failing = {test::FaultyMushafStore::Operation::surah};
    // A failing read ends in the same numeric form as a missing surah, so a reference is returned
    // in each case.
    EXPECT_EQ(AyahReference::text({2, 255}, store), QStringLiteral("2:255"));
}

} // namespace
