/*
 * Checks which page fonts stay registered in the process while a reader looks them up. A provider
 * turns a page into a font key and a file; the registry registers that file on first lookup and
 * drops the least recently used fonts beyond its capacity. Pinned and held fonts do not count
 * towards that capacity, and releasing a hold can itself drop fonts. Registrations are counted in
 * the registrar, which several owners share, so each owner gives back only its own reference. One
 * fixture uses real fonts and the Qt registrar, the other 25 made-up files and a fake that records
 * removals.
 */
#include "data/mushaf/MushafDataLocation.h"
#include "platform/QtFontRegistrar.h"
#include "reader/mushaf/DirectoryMushafPageFontProvider.h"
#include "reader/mushaf/MushafGlyphRunCache.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/mushaf/SingleMushafPageFontProvider.h"
#include "support/FakeFontRegistrar.h"
#include "support/TestFonts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace tarvilo;
using tarvilo::test::TestFonts;

namespace {

class MushafPageFontRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(TestFonts::copyPageFonts(folder.path()));
    }

    // Follows the file naming of the directory provider, so a file a test writes here is found by
    // the registry under the same page.
    QString pagePath(qint64 page) const {
        return QDir(folder.path()).filePath(QStringLiteral("p%1.ttf").arg(page));
    }
    std::shared_ptr<const MushafPageFontProvider> directory() const {
        return std::make_shared<DirectoryMushafPageFontProvider>(folder.path());
    }
    /// Whether the process has the font of `page` registered (through any owner).
    bool inProcess(qint64 page) const {
        // Both signs have to agree: the registrar counts a reference for the file, and the font's
        // family is on offer.
        return registrar.referenceCount(FontRegistrar::fileKey(pagePath(page))) > 0 &&
               registrar.families().contains(TestFonts::pageFamily(static_cast<int>(page)));
    }

    QTemporaryDir folder;
    // Declared after the folder and so destroyed before it. A registry made inside a test goes
    // earlier still, which it must, because it unregisters its fonts through this registrar when
    // it is destroyed.
    QtFontRegistrar registrar;
};

TEST(MushafPageFontProviderTest, MapsPagesToFilesOfTheEdition) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(TestFonts::copyPageFonts(folder.path()));
    const DirectoryMushafPageFontProvider directory(folder.path());
    EXPECT_EQ(DirectoryMushafPageFontProvider::fileName(12), QStringLiteral("p12.ttf"));
    EXPECT_EQ(directory.fontURL(2), QDir(folder.path()).filePath(QStringLiteral("p2.ttf")));
    // Only the fonts of pages 1 to 3 are copied, so page 4 has no file.
    EXPECT_EQ(directory.fontURL(4), std::nullopt);
    EXPECT_EQ(directory.fontKey(3), 3);
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("p5.ttf")));
    EXPECT_EQ(directory.fontURL(5), std::nullopt) << "a folder is no font file";

    const SingleMushafPageFontProvider single(QDir(folder.path()).filePath(QStringLiteral("p1.ttf")));
    EXPECT_EQ(single.fontURL(300), single.url);
    // All pages share key 0, so the registry treats them as one font; the directory provider gives
    // each page its own number instead.
    EXPECT_EQ(single.fontKey(300), 0);
    EXPECT_EQ(SingleMushafPageFontProvider(folder.filePath(QStringLiteral("gone.ttf"))).fontURL(1),
              std::nullopt);

    // The edition decides: one file for the single-font edition, the "Fonts" folder otherwise.
    for (const MushafLayoutEdition edition :
         {MushafLayoutEdition::madinah1405, MushafLayoutEdition::madinah1441,
          MushafLayoutEdition::indopak15}) {
        const MushafDataLocation location{folder.path(), false, edition};
        const auto provider = mushafPageFontProvider(location);
        if (const auto singleFont = location.singleFontURL()) {
            const auto* file = dynamic_cast<const SingleMushafPageFontProvider*>(provider.get());
            ASSERT_NE(file, nullptr) << edition.rawValue().toStdString();
            EXPECT_EQ(file->url, *singleFont);
        } else {
            const auto* pages = dynamic_cast<const DirectoryMushafPageFontProvider*>(provider.get());
            ASSERT_NE(pages, nullptr) << edition.rawValue().toStdString();
            EXPECT_EQ(pages->directory, location.fontsDirectory());
        }
    }
}

TEST_F(MushafPageFontRegistryTest, RegistersOnFirstUseAndUnregistersTheLeastRecentlyUsedBeyondCapacity) {
    struct Case {
        const char* name;
        qint64 capacity;
        std::set<qint64> pinned;
        std::vector<qint64> lookups;
        std::vector<qint64> registered;
    };
    // Capacity 2 with lookups 1, 2, 1, 3: the second lookup of 1 makes 2 the oldest, so 3 pushes
    // out 2. With capacity 1 and page 1 pinned, 2 and 3 replace each other while 1 stays, which
    // leaves two fonts registered. Capacities below 1 act as 1, as the font just looked up has to
    // remain. A pin alone loads nothing: page 3 is pinned but never looked up, so it is absent.
    const Case cases[] = {
        {"capacity 2", 2, {}, {1, 2, 3}, {2, 3}},
        {"a repeated lookup makes a font recent again", 2, {}, {1, 2, 1, 3}, {1, 3}},
        {"capacity 0 counts as 1", 0, {}, {1, 2}, {2}},
        {"a negative capacity counts as 1", -4, {}, {3, 1, 2}, {2}},
        {"a pinned font comes on top of the capacity", 1, {1}, {1, 2, 3, 2}, {1, 2}},
        {"pinning a font not yet used registers nothing", 1, {3}, {1, 2}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Lives in its own block, so that it is destroyed before the checks below look for
            // fonts left behind.
            MushafPageFontRegistry registry(directory(), c.capacity, c.pinned, registrar);
            EXPECT_TRUE(registry.registeredKeys().empty()) << "nothing is registered up front";
            for (const qint64 page : c.lookups) {
                EXPECT_EQ(registry.fontName(page), TestFonts::pagePostScriptName(static_cast<int>(page)));
            }
            EXPECT_EQ(registry.registeredKeys(), c.registered);
            for (qint64 page = 1; page <= 3; ++page) {
                const bool expected = std::ranges::find(c.registered, page) != c.registered.end();
                EXPECT_EQ(registry.isRegistered(page), expected) << page;
                EXPECT_EQ(inProcess(page), expected) << page;
            }
        }
        for (qint64 page = 1; page <= 3; ++page) {
            EXPECT_FALSE(inProcess(page)) << "a dropped registry leaves no font behind: " << page;
        }
    }
}

TEST_F(MushafPageFontRegistryTest, HeldFontsSurviveEvictionUntilTheLastRelease) {
    MushafPageFontRegistry registry(directory(), 1, {}, registrar);
    // Naming a page twice takes two holds, and each needs its own release.
    registry.hold({1, 1});
    registry.hold({});
    EXPECT_TRUE(registry.registeredKeys().empty()) << "holding registers nothing";
    EXPECT_EQ(registry.holdCount(1), 2);

    ASSERT_TRUE(registry.fontName(1));
    ASSERT_TRUE(registry.fontName(2));
    ASSERT_TRUE(registry.fontName(3));
    // At capacity 1, page 3 pushed out page 2. Page 1 is older than both but held, so it stays on
    // top of the capacity.
    EXPECT_EQ(registry.registeredKeys(), (std::vector<qint64>{1, 3}));

    registry.release({1, 2}); // page 2 has no holds: skipped
    EXPECT_EQ(registry.holdCount(1), 1);
    EXPECT_EQ(registry.registeredKeys(), (std::vector<qint64>{1, 3}));

    // The released font is again a candidate at its old place: the least recently used, so it goes.
    registry.release({1});
    EXPECT_EQ(registry.holdCount(1), 0);
    // The release itself evicts, without waiting for a lookup: with its last hold gone, page 1
    // makes two unheld fonts for a capacity of 1.
    EXPECT_EQ(registry.registeredKeys(), (std::vector<qint64>{3}));
    EXPECT_FALSE(inProcess(1));
}

/// Page fonts 1 to `count` made of distinct bytes, registered with a fake registrar that records each
/// unregistration together with whether the shared caches had let go of that font by then.
class ManyPageFontsTest : public ::testing::Test {
protected:
    static constexpr qint64 count = 25;

    /// The registrar: every unregistration is checked against the GUI thread's shared glyph-run cache.
    class CheckingRegistrar : public test::FakeFontRegistrar {
    public:
        /// Keys unregistered while the shared cache still knew the font they carry.
        QStringList unforgotten;
        QHash<QString, QString> namesByKey;

        // Looks at the cache before passing the call on, because the order is what matters: the
        // cache has to forget a font before the font leaves the process. The key names a file
        // while the cache knows font names, hence the table.
        bool unregisterFont(const QString& key) override {
            if (MushafGlyphRunCache::shared().knownMetrics().contains(namesByKey.value(key))) {
                unforgotten.append(key);
            }
            return FakeFontRegistrar::unregisterFont(key);
        }
    };

    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        for (qint64 page = 1; page <= count; ++page) {
            // The fake finds a font's family by the file's bytes, so each file needs different
            // content; equal bytes would overwrite each other's entry.
            const QByteArray bytes = "font of page " + QByteArray::number(page);
            QFile file(QDir(folder.path()).filePath(QStringLiteral("p%1.ttf").arg(page)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            registrar.fontFamiliesByData.insert(bytes, {QStringLiteral("Page%1").arg(page)});
            registrar.namesByKey.insert(FontRegistrar::fileKey(file.fileName()),
                                        QStringLiteral("Page%1").arg(page));
        }
    }
    void TearDown() override {
        for (qint64 page = 1; page <= count; ++page) {
            // The cache is shared beyond this fixture, so metrics left here would still be known
            // to the next test.
            MushafGlyphRunCache::shared().forgetFont(QStringLiteral("Page%1").arg(page));
        }
    }

    /// Looks up the font of `page` and leaves something shaped in it in the shared cache.
    static void use(MushafPageFontRegistry& registry, qint64 page) {
        const std::optional<QString> name = registry.fontName(page);
        ASSERT_TRUE(name);
        MushafGlyphRunCache::shared().adoptMetrics(*name, MushafGlyphRunCache::UnitMetrics{});
    }

    std::shared_ptr<const MushafPageFontProvider> directory() const {
        return std::make_shared<DirectoryMushafPageFontProvider>(folder.path());
    }

    QTemporaryDir folder;
    CheckingRegistrar registrar;
};

TEST_F(ManyPageFontsTest, AnEvictionGoesDownToTheFloorAndTheCapacityStaysTheBound) {
    struct Case {
        const char* name;
        qint64 capacity;
        std::optional<qint64> floor;
        std::set<qint64> pinned;
        std::vector<qint64> lookups;
        std::vector<qint64> registered;
        /// How many fonts left the process at each lookup that let any go.
        std::vector<int> batches;
    };
    // When the fonts exceed the capacity, they are cut to the floor in one go. Capacity 3, floor
    // 1: page 4 is the fourth font, so three leave and 4 remains; 5 and 6 fit, and 7 makes four
    // again, so three more leave. Capacity 4, floor 2: page 5 leaves 4 and 5, then page 8 leaves 7
    // and 8. With page 1 pinned, only the others count: 2, 3 and 4 exceed 2, so 2 and 3 go, and 5
    // fits beside 4.
    const Case cases[] = {
        {"no floor set: one font per new font", 3, std::nullopt, {}, {1, 2, 3, 4, 5}, {3, 4, 5}, {1, 1}},
        {"floor 1", 3, 1, {}, {1, 2, 3, 4, 5, 6, 7}, {7}, {3, 3}},
        {"the most recent go last", 3, 1, {}, {1, 2, 3, 1, 4}, {4}, {3}},
        {"floor 2", 4, 2, {}, {1, 2, 3, 4, 5, 6, 7, 8}, {7, 8}, {3, 3}},
        {"a floor above the capacity is the capacity", 2, 5, {}, {1, 2, 3, 4}, {3, 4}, {1, 1}},
        {"a floor below 1 is 1", 2, 0, {}, {1, 2, 3}, {3}, {2}},
        {"a pinned font counts for neither", 2, 1, {1}, {1, 2, 3, 4, 5}, {1, 4, 5}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The registrar outlives each case, and the previous case's registry unregistered its
        // remaining fonts when it was destroyed. Those calls must not count here.
        registrar.unregisterCalls.clear();
        registrar.unforgotten.clear();
        MushafPageFontRegistry registry(directory(), c.capacity, c.pinned, registrar);
        if (c.floor) {
            registry.setEvictionFloor(*c.floor);
        }
        std::vector<int> batches;
        for (const qint64 page : c.lookups) {
            const qsizetype before = registrar.unregisterCalls.size();
            use(registry, page);
            if (registrar.unregisterCalls.size() > before) {
                batches.push_back(static_cast<int>(registrar.unregisterCalls.size() - before));
            }
            const std::vector<qint64> keys = registry.registeredKeys();
            const auto unpinned =
                std::ranges::count_if(keys, [&](qint64 key) { return !c.pinned.contains(key); });
            // Checked after every lookup, not only at the end: the floor decides how far an
            // eviction goes, but must not let the count rise above the capacity in between.
            EXPECT_LE(unpinned, c.capacity) << "after page " << page;
        }
        EXPECT_EQ(registry.registeredKeys(), c.registered);
        EXPECT_EQ(batches, c.batches);
        EXPECT_TRUE(registrar.unforgotten.isEmpty()) << registrar.unforgotten.join(u',').toStdString();
    }
}

TEST_F(ManyPageFontsTest, TurningForwardLetsTheFontsOfSeveralSpreadsGoAtOnce) {
    // As a reader turning forward holds them: spread k is pages 2k and 2k + 1; at turn k the spreads k to
    // k + 2 (shown and prepared ahead) are held and spread k - 1, left behind, is released.
    const auto spread = [](qint64 k) { return std::vector<qint64>{2 * k, 2 * k + 1}; };
    MushafPageFontRegistry registry(directory(), 6, {1}, registrar);
    registry.setEvictionFloor(2);
    // Spreads 1 and 2, pages 2 to 5, are ready before the first turn, so that each turn adds just
    // one spread.
    for (const qint64 k : {1, 2}) {
        registry.hold(spread(k));
        use(registry, spread(k)[0]);
        use(registry, spread(k)[1]);
    }
    std::vector<int> batches;
    // Stops when the spread prepared ahead would pass page 25, which gives ten turns.
    for (qint64 k = 1; 2 * (k + 2) + 1 <= count; ++k) {
        const qsizetype before = registrar.unregisterCalls.size();
        // Held before it is looked up, so the new fonts do not count towards the capacity. By turn
        // 5 six unheld fonts are waiting; an unheld seventh would set off the eviction at the
        // lookup, before the release.
        registry.hold(spread(k + 2));
        use(registry, spread(k + 2)[0]);
        use(registry, spread(k + 2)[1]);
        if (k > 1) {
            // Each release leaves two more unheld fonts: 2, 4 and 6 after turns 2, 3 and 4. Turn 5
            // makes 8, over the capacity of 6, so six leave and two remain. Turns 6 and 7 bring
            // that back to 6, and turn 8 evicts again. Both pages are released before the cut; one
            // by one, the first would already trigger it at 7.
            registry.release(spread(k - 1));
        }
        batches.push_back(static_cast<int>(registrar.unregisterCalls.size() - before));

        const std::vector<qint64> keys = registry.registeredKeys();
        EXPECT_LE(
            std::ranges::count_if(keys, [&](qint64 key) { return key != 1 && registry.holdCount(key) == 0; }),
            6)
            << "turn " << k;
        for (qint64 page = 2 * k; page <= 2 * k + 5; ++page) {
            EXPECT_TRUE(registry.isRegistered(page)) << "a held font stays: " << page;
        }
    }
    // Two fonts a turn are let go of; they leave the process six at a time, on one turn in three.
    EXPECT_EQ(batches, (std::vector<int>{0, 0, 0, 0, 6, 0, 0, 6, 0, 0}));
    EXPECT_TRUE(registrar.unforgotten.isEmpty()) << "every font was forgotten before it left";
}

TEST_F(MushafPageFontRegistryTest, TheSingleFontServesEveryPageUnderOneKey) {
    MushafPageFontRegistry registry(std::make_shared<SingleMushafPageFontProvider>(pagePath(2)), 1, {1},
                                    registrar);
    // The pin was given as page 1 but is kept as the font's key, which is 0 for this provider.
    EXPECT_EQ(registry.pinnedPages(), (std::set<qint64>{0}));
    for (const qint64 page : {1, 77, 604}) {
        EXPECT_EQ(registry.fontName(page), TestFonts::pagePostScriptName(2));
    }
    EXPECT_EQ(registry.registeredKeys(), (std::vector<qint64>{0}));
    // Three pages were looked up, but they are one font, so the registry took a single reference.
    EXPECT_EQ(registrar.referenceCount(FontRegistrar::fileKey(pagePath(2))), 1);
    registry.hold({5, 9});
    // Holds are counted by key as well, so those of pages 5 and 9 add up and show under any page.
    EXPECT_EQ(registry.holdCount(600), 2);
}

TEST_F(MushafPageFontRegistryTest, AnUnavailableFontGivesNoNameAndIsTriedAgainNextTime) {
    MushafPageFontRegistry registry(directory(), 2, {}, registrar);
    ASSERT_TRUE(registry.fontName(1));
    EXPECT_EQ(registry.fontName(4), std::nullopt) << "no file";

    QFile broken(pagePath(5));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a font");
    // Closed before the lookup, so that the bytes are on disk when the registry reads the file.
    broken.close();
    EXPECT_EQ(registry.fontName(5), std::nullopt) << "not a font";
    EXPECT_EQ(registry.registeredKeys(), (std::vector<qint64>{1}));
    // A file that fails to load leaves neither a key in the registry nor a reference in the
    // registrar.
    EXPECT_EQ(registrar.referenceCount(FontRegistrar::fileKey(pagePath(5))), 0);

    ASSERT_TRUE(QFile::copy(TestFonts::pageFont(3), pagePath(4)));
    // The failure was not remembered, so the new file is picked up. The name is read from the
    // font, which is page 3's, and not worked out from the page number.
    EXPECT_EQ(registry.fontName(4), TestFonts::pagePostScriptName(3));
}

TEST_F(MushafPageFontRegistryTest, RegistrationSaysWhetherItAddedTheFontToTheProcess) {
    const auto added = MushafPageFontRegistry::registerFont(pagePath(3), registrar);
    const auto found = MushafPageFontRegistry::registerFont(pagePath(3), registrar);
    ASSERT_TRUE(added && found);
    EXPECT_EQ(*added, (MushafPageFontRegistry::Registration{TestFonts::pagePostScriptName(3), true,
                                                            FontRegistrar::fileKey(pagePath(3))}));
    // The second call found the font already there, yet it took a reference of its own. It
    // therefore needs its own unregistration, as the two steps below show: the font leaves only
    // with the second.
    EXPECT_FALSE(found->registeredHere);
    EXPECT_EQ(found->name, added->name);

    MushafPageFontRegistry::unregisterFont(*added, registrar);
    EXPECT_TRUE(inProcess(3));
    MushafPageFontRegistry::unregisterFont(*found, registrar);
    EXPECT_FALSE(inProcess(3));
}

TEST_F(MushafPageFontRegistryTest, AFontRegisteredElsewhereStaysWithItsOtherOwner) {
    ASSERT_TRUE(registrar.registerFile(pagePath(1)));
    {
        MushafPageFontRegistry registry(directory(), 1, {1}, registrar);
        EXPECT_EQ(registry.fontName(1), TestFonts::pagePostScriptName(1));
        // Gives back the registry's one reference. The pin does not prevent that, and the
        // reference taken at the start of the test keeps the font in the process.
        registry.unregisterAll();
        EXPECT_TRUE(inProcess(1)) << "the other owner still uses it";
    }
    EXPECT_EQ(registrar.referenceCount(FontRegistrar::fileKey(pagePath(1))), 1);

    // Two registries over one file (an edition reloaded): the first one dropping its fonts does not pull
    // the font from under the second.
    MushafPageFontRegistry first(directory(), 1, {}, registrar);
    MushafPageFontRegistry second(directory(), 1, {}, registrar);
    ASSERT_TRUE(first.fontName(2));
    ASSERT_TRUE(second.fontName(2));
    first.unregisterAll();
    EXPECT_TRUE(inProcess(2));
    second.unregisterAll();
    EXPECT_FALSE(inProcess(2));
    // Returns the reference the test itself took at the start.
    registrar.unregisterFile(pagePath(1));
}

TEST_F(MushafPageFontRegistryTest, AdoptingARegistrationMadeElsewhereTakesAReferenceWithoutTheFile) {
    // A worker registered page 2's font; its file has gone since (an edition being replaced).
    const std::optional<MushafPageFontRegistry::Registration> elsewhere =
        MushafPageFontRegistry::registerFont(pagePath(2), registrar);
    ASSERT_TRUE(elsewhere);
    // With the file gone, a registry that read the page from disk would get no font, so the name
    // below can only come from the registration passed in.
    ASSERT_TRUE(QFile::remove(pagePath(2)));
    {
        MushafPageFontRegistry registry(directory(), 1, {}, registrar);
        EXPECT_EQ(registry.adopt(2, *elsewhere), TestFonts::pagePostScriptName(2));
        EXPECT_EQ(registrar.referenceCount(elsewhere->fileKey), 2) << "the registry's own reference";
        EXPECT_EQ(registry.adopt(2, *elsewhere), TestFonts::pagePostScriptName(2));
        // The second adoption finds page 2 already known and takes nothing more, so one release by
        // the registry is enough.
        EXPECT_EQ(registrar.referenceCount(elsewhere->fileKey), 2) << "one reference per known font";
        MushafPageFontRegistry::unregisterFont(*elsewhere, registrar);
        EXPECT_TRUE(inProcess(2)) << "the registry keeps it once the worker lets go";
        // A lookup of a known font does not need the file either.
        EXPECT_EQ(registry.fontName(2), TestFonts::pagePostScriptName(2));

        // A registration whose reference went before the registry adopted it: the registry looks the page
        // up as any other, from its file.
        const std::optional<MushafPageFontRegistry::Registration> dropped =
            MushafPageFontRegistry::registerFont(pagePath(3), registrar);
        ASSERT_TRUE(dropped);
        MushafPageFontRegistry::unregisterFont(*dropped, registrar);
        // Nobody holds a reference to page 3's font any more, so there is nothing to share. It
        // works only because this page's file is still in the folder.
        EXPECT_EQ(registry.adopt(3, *dropped), TestFonts::pagePostScriptName(3));
        EXPECT_EQ(registrar.referenceCount(dropped->fileKey), 1);
        registry.unregisterAll();
    }
    EXPECT_EQ(registrar.referenceCount(elsewhere->fileKey), 0);
    EXPECT_FALSE(inProcess(3));
}

TEST_F(MushafPageFontRegistryTest, UnregisterAllDropsPinnedFontsAndClosesTheRegistry) {
    MushafPageFontRegistry registry(directory(), 1, {1}, registrar);
    ASSERT_TRUE(registry.fontName(1));
    ASSERT_TRUE(registry.fontName(2));
    registry.hold({2});
    // Neither the pin on page 1 nor the hold on page 2 keeps a font here; both protect only
    // against eviction.
    registry.unregisterAll();
    EXPECT_TRUE(registry.isClosed());
    EXPECT_TRUE(registry.registeredKeys().empty());
    EXPECT_FALSE(inProcess(1));
    EXPECT_FALSE(inProcess(2));
    EXPECT_EQ(registry.holdCount(2), 1) << "holds stay";

    // The file of page 3 exists, so only the closed state can be why no name comes back.
    EXPECT_EQ(registry.fontName(3), std::nullopt) << "a closed registry registers nothing";
    EXPECT_FALSE(inProcess(3));
}

} // namespace
