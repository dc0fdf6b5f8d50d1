/*
 * Checks which copy of each mushaf edition is chosen when a writable root, a built-in root, both
 * or neither are present. Table rows fill the two roots in a temporary folder, build a resolver
 * from them and a flag, and compare its candidates, resolved location and opened stores with the
 * expected origin. Candidates come in order of preference, writable before built-in, and opening
 * walks down that order until a copy works. With the flag off, madinah1405 and indopak15 skip the
 * writable root, while madinah1441 is still found there.
 */
#include "data/mushaf/MushafDataResolver.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "data/recitation/SQLiteRecitationStore.h"
#include "support/MushafDataFixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

using namespace tarvilo;

namespace {

using Origin = MushafDataOrigin;
using Origins = std::vector<Origin>;

/// A writable and a built-in root in one temporary folder.
struct Roots {
    // Builds paths only: QDir::filePath joins names without creating folders, so a root that is
    // never filled stays missing on disk. The member dir already exists when this body runs,
    // because members are initialised before it.
    Roots() {
        writable = MushafDataLocation{QDir(dir.path()).filePath(QStringLiteral("Data")), false,
                                      MushafLayoutEdition::madinah1405};
        builtIn = MushafDataLocation{QDir(dir.path()).filePath(QStringLiteral("MushafData")), true,
                                     MushafLayoutEdition::madinah1405};
    }
    // Works on the disk, not on a resolver: it marks the edition's own location under the root, as
    // given by forEdition. An empty list leaves the root untouched.
    void install(const MushafDataLocation& root, const std::vector<MushafLayoutEdition>& editions) const {
        for (const MushafLayoutEdition edition : editions) {
            test::markInstalled(root.forEdition(edition));
        }
    }

    // Deletes the folder when destroyed, so a Roots object has to outlive the resolvers and stores
    // that read from it.
    QTemporaryDir dir;
    MushafDataLocation writable;
    MushafDataLocation builtIn;
};

// Order and repeats are kept, so comparing the result checks the preference order and the number
// of candidates as well as their origins.
Origins originsOf(const std::vector<MushafDataResolver::Candidate>& candidates) {
    Origins origins;
    for (const auto& candidate : candidates) {
        origins.push_back(candidate.origin);
    }
    return origins;
}

// Compares candidates, resolve and availableEditions for the same setup, so the three cannot drift
// apart unnoticed.
TEST(MushafDataResolverTest, CandidatesPerEditionFollowTheRootsAndTheFlag) {
    struct Case {
        const char* name;
        // Editions marked on disk in the writable root, whether or not that root is then handed to
        // the resolver.
        std::vector<MushafLayoutEdition> inWritable;
        std::vector<MushafLayoutEdition> inBuiltIn;
        // Passed as the resolver's third argument.
        bool usesInstalled;
        // When false the resolver gets no writable location, although the files may be there. The
        // row "no locations" fills both roots and still expects nothing.
        bool hasWritable;
        bool hasBuiltIn;
        // An edition left out of the map must have no candidates at all.
        std::map<MushafLayoutEdition, Origins> expected;
    };
    const Origins none;
    const Origins installed{Origin::installed};
    const Origins bundled{Origin::bundled};
    const Origins both{Origin::installed, Origin::bundled};
    const std::vector<MushafLayoutEdition> all = MushafLayoutEdition::allCases();
    // In the row "built-in only when not using the writable root", the writable root holds all
    // three editions and the flag is off. madinah1405 and indopak15 therefore give only their
    // built-in copies, while madinah1441, which has no built-in copy here, still comes from the
    // writable root.
    const Case cases[] = {
        {"no locations", all, all, true, false, false, {}},
        {"nothing installed", {}, {}, true, true, true, {}},
        {"writable default ignored", {MushafLayoutEdition::madinah1405}, {}, false, true, true, {}},
        {"writable default used",
         {MushafLayoutEdition::madinah1405},
         {},
         true,
         true,
         true,
         {{MushafLayoutEdition::madinah1405, installed}}},
        {"built-in only when not using the writable root",
         all,
         {MushafLayoutEdition::madinah1405, MushafLayoutEdition::indopak15},
         false,
         true,
         true,
         {{MushafLayoutEdition::madinah1405, bundled},
          {MushafLayoutEdition::madinah1441, installed},
          {MushafLayoutEdition::indopak15, bundled}}},
        {"writable preferred",
         all,
         {MushafLayoutEdition::madinah1405, MushafLayoutEdition::indopak15},
         true,
         true,
         true,
         {{MushafLayoutEdition::madinah1405, both},
          {MushafLayoutEdition::madinah1441, installed},
          {MushafLayoutEdition::indopak15, both}}},
        {"downloaded edition without the flag",
         {MushafLayoutEdition::madinah1441},
         {},
         false,
         true,
         false,
         {{MushafLayoutEdition::madinah1441, installed}}},
        {"downloaded edition in the built-in root",
         {},
         {MushafLayoutEdition::madinah1441},
         true,
         true,
         true,
         {{MushafLayoutEdition::madinah1441, bundled}}},
        {"only another edition in the writable root",
         {MushafLayoutEdition::indopak15},
         {MushafLayoutEdition::madinah1405},
         true,
         true,
         true,
         {{MushafLayoutEdition::madinah1405, bundled}, {MushafLayoutEdition::indopak15, installed}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh roots for each row, so markers left by an earlier row cannot make an edition look
        // installed.
        Roots roots;
        roots.install(roots.writable, c.inWritable);
        roots.install(roots.builtIn, c.inBuiltIn);
        // Wrapping the location in std::optional gives both branches of the conditional a common
        // type with std::nullopt.
        const MushafDataResolver resolver(c.hasWritable ? std::optional(roots.writable) : std::nullopt,
                                          c.hasBuiltIn ? std::optional(roots.builtIn) : std::nullopt,
                                          c.usesInstalled);
        // Filled in the order of allCases, so the comparison after the loop also fixes the order
        // of availableEditions.
        std::vector<MushafLayoutEdition> available;
        for (const MushafLayoutEdition edition : MushafLayoutEdition::allCases()) {
            const auto found = c.expected.find(edition);
            const Origins expected = found == c.expected.end() ? none : found->second;
            const auto candidates = resolver.candidates(edition);
            EXPECT_EQ(originsOf(candidates), expected) << edition.rawValue().toStdString();
            for (const auto& candidate : candidates) {
                // The origin alone is not enough: the location must also be the edition's own
                // place under the matching root, so a correct label on the wrong folder fails.
                const MushafDataLocation& root =
                    candidate.origin == Origin::installed ? roots.writable : roots.builtIn;
                EXPECT_EQ(candidate.location, root.forEdition(edition));
            }
            // A plain resolve gives the first candidate or nothing. Where both roots hold the
            // edition, that is the writable copy.
            const auto resolved = resolver.resolve(edition);
            EXPECT_EQ(resolved.has_value(), !expected.empty());
            if (resolved) {
                EXPECT_EQ(*resolved, candidates.front());
            }
            if (!expected.empty()) {
                available.push_back(edition);
            }
        }
        EXPECT_EQ(resolver.availableEditions(), available);
        // Without an argument, resolve stands for madinah1405.
        EXPECT_EQ(resolver.resolve(), resolver.resolve(MushafLayoutEdition::madinah1405));
    }
}

// The flag shows in installed(), which is empty when it is false. downloaded() returns the
// writable root either way, which is what lets madinah1441 be found without the flag.
TEST(MushafDataResolverTest, KeepsItsLocationsAsGiven) {
    Roots roots;
    const MushafDataResolver without(roots.writable, roots.builtIn, false);
    EXPECT_EQ(without.installed(), std::nullopt);
    EXPECT_EQ(without.downloaded(), roots.writable);
    EXPECT_EQ(without.bundled(), roots.builtIn);
    const MushafDataResolver with(roots.writable, std::nullopt, true);
    EXPECT_EQ(with.installed(), roots.writable);
    EXPECT_EQ(with.downloaded(), roots.writable);
    EXPECT_EQ(with.bundled(), std::nullopt);
}

// A candidate can exist and still not be usable, so openStore has to look past the first one. The
// flag is on throughout, which keeps the writable root in play for both editions.
TEST(MushafDataResolverTest, OpenStoreFallsBackToTheNextRootThatWorks) {
    // The kinds differ in marker and content: damaged has the installed marker but an unreadable
    // database, notInstalled has a database but no marker, and empty is installed without usable
    // pages.
    enum class Copy { absent, sound, empty, damaged, notInstalled };
    struct Case {
        const char* name;
        Copy writable;
        Copy builtIn;
        // No value means that openStore must return nothing, as when a damaged writable copy is
        // followed by an empty built-in one.
        std::optional<Origin> expected;
    };
    const Case cases[] = {
        {"writable preferred", Copy::sound, Copy::sound, Origin::installed},
        {"empty writable copy", Copy::empty, Copy::sound, Origin::bundled},
        {"damaged writable copy", Copy::damaged, Copy::sound, Origin::bundled},
        {"database without manifest", Copy::notInstalled, Copy::sound, Origin::bundled},
        {"only the writable copy", Copy::sound, Copy::absent, Origin::installed},
        {"both empty", Copy::empty, Copy::empty, std::nullopt},
        {"empty built-in copy after a damaged one", Copy::damaged, Copy::empty, std::nullopt},
        {"nothing", Copy::absent, Copy::absent, std::nullopt},
    };
    // The two editions are stored differently: madinah1405 has no storage folder name, while
    // madinah1441 has one.
    for (const MushafLayoutEdition edition :
         {MushafLayoutEdition::madinah1405, MushafLayoutEdition::madinah1441}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " / " + edition.rawValue().toStdString());
            Roots roots;
            for (const auto& [root, copy] :
                 {std::pair(roots.writable, c.writable), std::pair(roots.builtIn, c.builtIn)}) {
                const MushafDataLocation at = root.forEdition(edition);
                switch (copy) {
                case Copy::absent:
                    break;
                case Copy::sound:
                    test::installEdition(at, true);
                    break;
                case Copy::empty:
                    test::installEdition(at, false);
                    break;
                case Copy::damaged:
                    test::markInstalled(at);
                    // 4096 bytes of 'z' lack the header of a SQLite file, so the copy passes for
                    // installed but cannot be read as a database.
                    test::writeTestFile(at.databaseURL(), QByteArray(4096, 'z'));
                    break;
                case Copy::notInstalled:
                    // The database is written without the marker, and the copy must be passed over
                    // all the same.
                    test::writeMushafDatabase(at.databaseURL(), true);
                    break;
                }
            }
            const auto opened = MushafDataResolver(roots.writable, roots.builtIn, true).openStore(edition);
            // ASSERT leaves the test on a mismatch, so the code below can read c.expected whenever
            // opened has a value.
            ASSERT_EQ(opened.has_value(), c.expected.has_value());
            if (opened) {
                EXPECT_EQ(opened->origin, *c.expected);
                const MushafDataLocation& root =
                    *c.expected == Origin::installed ? roots.writable : roots.builtIn;
                EXPECT_EQ(opened->location, root.forEdition(edition));
                ASSERT_NE(opened->store, nullptr);
                EXPECT_EQ(opened->store->pageCount(), 3);
                // A built-in copy has to open read-only, and a writable copy must not.
                EXPECT_EQ(opened->store->isReadOnly(), *c.expected == Origin::bundled);
            }
        }
    }
    EXPECT_EQ(
        MushafDataResolver(std::nullopt, std::nullopt, true).openStore(MushafLayoutEdition::madinah1405),
        std::nullopt);
}

// The recitation file belongs to the root rather than to one edition, yet it counts only where
// madinah1405 is installed. A readable file beside other editions is ignored.
TEST(MushafDataResolverTest, RecitationStoreComesOnlyFromRootsHoldingTheDefaultEdition) {
    enum class File { none, readable, damaged };
    struct Case {
        const char* name;
        std::vector<MushafLayoutEdition> inWritable;
        File writableFile;
        std::vector<MushafLayoutEdition> inBuiltIn;
        File builtInFile;
        bool usesInstalled;
        std::optional<Origin> expected;
    };
    const std::vector<MushafLayoutEdition> defaultOnly{MushafLayoutEdition::madinah1405};
    const std::vector<MushafLayoutEdition> others{MushafLayoutEdition::madinah1441,
                                                  MushafLayoutEdition::indopak15};
    // Rows without a value cover different reasons. In "built-in root without the default
    // edition", the writable root qualifies but has no file, and the built-in root has a file but
    // does not qualify. In the last row, the flag rules out the one readable file.
    const Case cases[] = {
        {"no files", defaultOnly, File::none, defaultOnly, File::none, true, std::nullopt},
        {"writable first", defaultOnly, File::readable, defaultOnly, File::readable, true, Origin::installed},
        {"damaged writable falls back", defaultOnly, File::damaged, defaultOnly, File::readable, true,
         Origin::bundled},
        {"missing writable falls back", defaultOnly, File::none, defaultOnly, File::readable, true,
         Origin::bundled},
        {"writable root without the default edition", others, File::readable, defaultOnly, File::none, true,
         std::nullopt},
        {"built-in root without the default edition", defaultOnly, File::none, others, File::readable, true,
         std::nullopt},
        {"writable root not used", defaultOnly, File::readable, defaultOnly, File::none, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Roots roots;
        roots.install(roots.writable, c.inWritable);
        roots.install(roots.builtIn, c.inBuiltIn);
        for (const auto& [root, file] :
             {std::pair(roots.writable, c.writableFile), std::pair(roots.builtIn, c.builtInFile)}) {
            if (file == File::readable) {
                // Lives only inside this block, so the store is destroyed before the resolver
                // opens the same file.
                SQLiteRecitationStore create(root.recitationURL(), false);
                create.replace(root.root, {},
                               {root.root, QStringLiteral("md5"), QStringLiteral("md5"), {}, {}, {}});
            } else if (file == File::damaged) {
                // Filler bytes instead of a database: the file is present, so falling back must
                // depend on opening it and not on its existence.
                test::writeTestFile(root.recitationURL(), QByteArray(4096, 'z'));
            }
        }
        const auto store =
            MushafDataResolver(roots.writable, roots.builtIn, c.usesInstalled).openRecitationStore();
        ASSERT_EQ(store != nullptr, c.expected.has_value());
        if (store) {
            // Each root's file names its own root as its one reciter.
            const MushafDataLocation& root =
                *c.expected == Origin::installed ? roots.writable : roots.builtIn;
            EXPECT_EQ(store->importedReciterIDs(), std::vector<QString>{root.root});
            // The built-in store is read-only.
            if (*c.expected == Origin::bundled) {
                EXPECT_THROW(store->replace(QStringLiteral("x"), {}, {}), SQLiteStoreError);
            }
        }
    }
    // With no roots the result is a null pointer, not an exception.
    EXPECT_EQ(MushafDataResolver(std::nullopt, std::nullopt, true).openRecitationStore(), nullptr);
}

} // namespace
