#include "data/mushaf/MushafDataLocation.h"
#include "platform/QtFontRegistrar.h"
#include "reader/mushaf/DirectoryMushafPageFontProvider.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/mushaf/SingleMushafPageFontProvider.h"
#include "support/TestFonts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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

    QString pagePath(qint64 page) const {
        return QDir(folder.path()).filePath(QStringLiteral("p%1.ttf").arg(page));
    }
    std::shared_ptr<const MushafPageFontProvider> directory() const {
        return std::make_shared<DirectoryMushafPageFontProvider>(folder.path());
    }
    /// Whether the process has the font of `page` registered (through any owner).
    bool inProcess(qint64 page) const {
        return registrar.referenceCount(FontRegistrar::fileKey(pagePath(page))) > 0 &&
               registrar.families().contains(TestFonts::pageFamily(static_cast<int>(page)));
    }

    QTemporaryDir folder;
    QtFontRegistrar registrar;
};

TEST(MushafPageFontProviderTest, MapsPagesToFilesOfTheEdition) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(TestFonts::copyPageFonts(folder.path()));
    const DirectoryMushafPageFontProvider directory(folder.path());
    EXPECT_EQ(DirectoryMushafPageFontProvider::fileName(12), QStringLiteral("p12.ttf"));
    EXPECT_EQ(directory.fontURL(2), QDir(folder.path()).filePath(QStringLiteral("p2.ttf")));
    EXPECT_EQ(directory.fontURL(4), std::nullopt);
    EXPECT_EQ(directory.fontKey(3), 3);
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("p5.ttf")));
    EXPECT_EQ(directory.fontURL(5), std::nullopt) << "a folder is no font file";

    const SingleMushafPageFontProvider single(QDir(folder.path()).filePath(QStringLiteral("p1.ttf")));
    EXPECT_EQ(single.fontURL(300), single.url);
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
    registry.hold({1, 1});
    registry.hold({});
    EXPECT_TRUE(registry.registeredKeys().empty()) << "holding registers nothing";
    EXPECT_EQ(registry.holdCount(1), 2);

    ASSERT_TRUE(registry.fontName(1));
    ASSERT_TRUE(registry.fontName(2));
    ASSERT_TRUE(registry.fontName(3));
    EXPECT_EQ(registry.registeredKeys(), (std::vector<qint64>{1, 3}));

    registry.release({1, 2}); // page 2 has no holds: skipped
    EXPECT_EQ(registry.holdCount(1), 1);
    EXPECT_EQ(registry.registeredKeys(), (std::vector<qint64>{1, 3}));

    // The released font is again a candidate at its old place: the least recently used, so it goes.
    registry.release({1});
    EXPECT_EQ(registry.holdCount(1), 0);
    EXPECT_EQ(registry.registeredKeys(), (std::vector<qint64>{3}));
    EXPECT_FALSE(inProcess(1));
}

TEST_F(MushafPageFontRegistryTest, TheSingleFontServesEveryPageUnderOneKey) {
    MushafPageFontRegistry registry(std::make_shared<SingleMushafPageFontProvider>(pagePath(2)), 1, {1},
                                    registrar);
    EXPECT_EQ(registry.pinnedPages(), (std::set<qint64>{0}));
    for (const qint64 page : {1, 77, 604}) {
        EXPECT_EQ(registry.fontName(page), TestFonts::pagePostScriptName(2));
    }
    EXPECT_EQ(registry.registeredKeys(), (std::vector<qint64>{0}));
    EXPECT_EQ(registrar.referenceCount(FontRegistrar::fileKey(pagePath(2))), 1);
    registry.hold({5, 9});
    EXPECT_EQ(registry.holdCount(600), 2);
}

TEST_F(MushafPageFontRegistryTest, AnUnavailableFontGivesNoNameAndIsTriedAgainNextTime) {
    MushafPageFontRegistry registry(directory(), 2, {}, registrar);
    ASSERT_TRUE(registry.fontName(1));
    EXPECT_EQ(registry.fontName(4), std::nullopt) << "no file";

    QFile broken(pagePath(5));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a font");
    broken.close();
    EXPECT_EQ(registry.fontName(5), std::nullopt) << "not a font";
    EXPECT_EQ(registry.registeredKeys(), (std::vector<qint64>{1}));
    EXPECT_EQ(registrar.referenceCount(FontRegistrar::fileKey(pagePath(5))), 0);

    ASSERT_TRUE(QFile::copy(TestFonts::pageFont(3), pagePath(4)));
    EXPECT_EQ(registry.fontName(4), TestFonts::pagePostScriptName(3));
}

TEST_F(MushafPageFontRegistryTest, RegistrationSaysWhetherItAddedTheFontToTheProcess) {
    const auto added = MushafPageFontRegistry::registerFont(pagePath(3), registrar);
    const auto found = MushafPageFontRegistry::registerFont(pagePath(3), registrar);
    ASSERT_TRUE(added && found);
    EXPECT_EQ(*added, (MushafPageFontRegistry::Registration{TestFonts::pagePostScriptName(3), true,
                                                            FontRegistrar::fileKey(pagePath(3))}));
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
    registrar.unregisterFile(pagePath(1));
}

TEST_F(MushafPageFontRegistryTest, UnregisterAllDropsPinnedFontsAndClosesTheRegistry) {
    MushafPageFontRegistry registry(directory(), 1, {1}, registrar);
    ASSERT_TRUE(registry.fontName(1));
    ASSERT_TRUE(registry.fontName(2));
    registry.hold({2});
    registry.unregisterAll();
    EXPECT_TRUE(registry.isClosed());
    EXPECT_TRUE(registry.registeredKeys().empty());
    EXPECT_FALSE(inProcess(1));
    EXPECT_FALSE(inProcess(2));
    EXPECT_EQ(registry.holdCount(2), 1) << "holds stay";

    EXPECT_EQ(registry.fontName(3), std::nullopt) << "a closed registry registers nothing";
    EXPECT_FALSE(inProcess(3));
}

} // namespace
