/*
 * Checks how a root folder, an edition and a read-only flag become file paths, and how the files
 * found there decide what may be opened. The tests write manifests and databases through the
 * support helpers, then ask status() and the openers for their verdict. A manifest has to be
 * accepted before the database is judged, and openStore() must agree with status(), reporting an
 * edition as not installed, damaged or without pages. Equality of whole locations is used
 * throughout, so it is pinned early on as well.
 */
#include "data/mushaf/MushafDataLocation.h"
#include "data/mushaf/MushafDataLocationError.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "data/recitation/SQLiteRecitationStore.h"
#include "data/storage/FileSystemError.h"
#include "support/MushafDataFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

// GoogleTest builds a new fixture for each test, so every test starts with an empty temporary root
// that is deleted with the fixture.
class MushafDataLocationTest : public ::testing::Test {
protected:
    // Each call builds a new value over the same folder. Tests write through one value and read
    // through another, which works only because the verdict comes from the disk and not from the
    // object.
    MushafDataLocation location(MushafLayoutEdition edition = MushafLayoutEdition::madinah1405,
                                bool readOnly = false) const {
        return {dir.path(), readOnly, edition};
    }
    QString path(const QString& relative) const { return QDir(dir.path()).filePath(relative); }
    QTemporaryDir dir;
};

TEST_F(MushafDataLocationTest, DerivesEveryPathFromRootAndEdition) {
    struct Case {
        MushafLayoutEdition edition;
        QString folder;
        // Empty for the editions that must report no single font file.
        std::optional<QString> singleFont;
    };
    const Case cases[] = {
        {MushafLayoutEdition::madinah1405, QString(), std::nullopt},
        {MushafLayoutEdition::madinah1441, QStringLiteral("editions/madinah1441/"), std::nullopt},
        {MushafLayoutEdition::indopak15, QStringLiteral("editions/indopak15/"),
         QStringLiteral("editions/indopak15/Fonts/KFGQPCNastaleeq-Regular.ttf")},
    };
    // The folder strings end in a slash so that file names can be appended directly:
    // "editions/indopak15/" plus "install.json" gives the manifest path. The default edition has
    // an empty folder and so lies in the root itself.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edition.rawValue().toStdString());
        const MushafDataLocation at = location(c.edition);
        // cleanPath drops the trailing slash of the expected folder, which would otherwise make
        // equal folders compare as different strings.
        EXPECT_EQ(QDir::cleanPath(at.editionRoot()), QDir::cleanPath(path(c.folder)));
        EXPECT_EQ(at.manifestURL(), path(c.folder + QStringLiteral("install.json")));
        EXPECT_EQ(at.databaseURL(), path(c.folder + QStringLiteral("mushaf.sqlite")));
        EXPECT_EQ(at.fontsDirectory(), path(c.folder + QStringLiteral("Fonts")));
        EXPECT_EQ(at.singleFontURL(), c.singleFont ? std::optional(path(*c.singleFont)) : std::nullopt);
        // The content files belong to the root, whatever the edition.
        EXPECT_EQ(at.surahInfoURL(), path(QStringLiteral("surah-info.sqlite")));
        EXPECT_EQ(at.tafsirURL(), path(QStringLiteral("tafsir.sqlite")));
        EXPECT_EQ(at.recitationURL(), path(QStringLiteral("recitation.sqlite")));
        EXPECT_EQ(at.tajweedURL(), path(QStringLiteral("tajweed.sqlite")));
        EXPECT_EQ(at.morphologyURL(), path(QStringLiteral("morphology.sqlite")));
        EXPECT_EQ(at.tajweedFontsDirectory(), path(QStringLiteral("TajweedFonts")));
        EXPECT_EQ(at.tajweedFontURL(), path(QStringLiteral("TajweedFonts/UthmanicHafs_V22.ttf")));
        // Switching the edition must give the same value as building it directly, with root and
        // flag carried over.
        EXPECT_EQ(location().forEdition(c.edition), at);
    }
    // The flag and the edition both take part in equality. Without that, the comparisons of whole
    // locations here and in the bundled test would prove less than they seem to.
    EXPECT_NE(location(MushafLayoutEdition::madinah1405, true),
              location(MushafLayoutEdition::madinah1405, false));
    EXPECT_NE(location(MushafLayoutEdition::madinah1405), location(MushafLayoutEdition::indopak15));
    // Nothing was touched on disk.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(MushafDataLocationTest, StatusReadsInstalledOnlyForASoundManifestBesideTheDatabase) {
    // An object left open after a comma: each case appends its remaining members and the closing
    // brace. The two cases that list fonts of their own therefore hold "fonts" twice, the empty
    // list first.
    const QByteArray head = R"({"installedAt": "2024-03-01T08:30:15Z", "fonts": [], )";
    struct Case {
        const char* name;
        QByteArray json;
        bool withDatabase;
        bool installed;
    };
    const Case cases[] = {
        {"version 1", head + R"("version": 1})", true, true},
        {"version 2", head + R"("version": 2, "edition": "madinah1405"})", true, true},
        {"extra members", head + R"("version": 2, "more": [1, 2]})", true, true},
        {"version 0", head + R"("version": 0})", true, false},
        {"version 3", head + R"("version": 3})", true, false},
        {"version as text", head + R"("version": "2"})", true, false},
        {"other edition", head + R"("version": 2, "edition": "indopak15"})", true, false},
        {"no database", head + R"("version": 2})", false, false},
        {"not JSON", "\x00\xff garbage", true, false},
        {"no fonts", R"({"installedAt": "2024-03-01T08:30:15Z", "version": 2})", true, false},
        {"font outside Fonts",
         head + R"("version": 2, "fonts": [{"page": 0, "size": 1, "sha256": "a", "fileName": "../x"}]})",
         true, false},
        {"negative size", head + R"("version": 2, "fonts": [{"page": 1, "size": -5, "sha256": "a"}]})", true,
         false},
    };
    for (const Case& c : cases) {
        // A new root for each case, so that a database left by an earlier one cannot satisfy the
        // case that expects none.
        QTemporaryDir root;
        const MushafDataLocation at{root.path(), false, MushafLayoutEdition::madinah1405};
        test::writeEditionFolder(at, c.json, c.withDatabase);
        const MushafDataStatus status = at.status();
        EXPECT_EQ(isInstalled(status), c.installed) << c.name;
        if (c.installed) {
            ASSERT_NE(installedManifest(status), nullptr);
            // Also covers manifests that name no edition, such as the version 1 case: they must
            // come back with the default edition filled in.
            EXPECT_EQ(installedManifest(status)->edition, MushafLayoutEdition::madinah1405) << c.name;
        }
    }
    // This test never writes to the fixture's own root, so an empty folder must read as plainly
    // not installed, with no damage reported.
    EXPECT_EQ(location().status(), MushafDataStatus(MushafDataNotInstalled{}));
}

TEST_F(MushafDataLocationTest, ADatabaseThatCannotBeReadWholeReadsAsDamagedWithTheReason) {
    // Returns the damaging step for the table below. The size is captured by value because the
    // step runs after this call has ended.
    const auto resize = [](qint64 size) {
        // ASSERT_TRUE leaves only this inner function. The loop would go on with an intact
        // database and fail at the checks there.
        return [size](const QString& database) { ASSERT_TRUE(QFile::resize(database, size)); };
    };
    const auto besideIt = [](const char* suffix) {
        // Only the pointer is captured, so callers must pass text that outlives the table, as
        // string literals do.
        return [suffix](const QString& database) {
            test::writeTestFile(database + QString::fromLatin1(suffix), "stale");
        };
    };
    struct Case {
        const char* name;
        std::function<void(const QString& database)> damage;
        // The start of the message only; what follows, such as the number after "4096 dari ", is
        // left open.
        QString reason;
    };
    const Case cases[] = {
        {"random bytes",
         [](const QString& database) { test::writeTestFile(database, test::noiseBytes(64 * 1024)); },
         QStringLiteral("mushaf.sqlite bukan berkas database SQLite")},
        {"cut to 4 KiB", resize(4096), QStringLiteral("mushaf.sqlite terpotong: 4096 dari ")},
        {"cut by one byte",
         [](const QString& database) {
             // Losing the last byte leaves the header as it was, so the file's length has to give
             // the damage away.
             ASSERT_TRUE(QFile::resize(database, QFileInfo(database).size() - 1));
         },
         QStringLiteral("mushaf.sqlite terpotong: ")},
        {"a folder in its place",
         [](const QString& database) {
             // The file has to go first, since mkpath cannot make a folder where a file stands.
             ASSERT_TRUE(QFile::remove(database));
             ASSERT_TRUE(QDir().mkpath(database));
         },
         QStringLiteral("mushaf.sqlite tidak dapat dibaca")},
        {"a stray journal", besideIt("-journal"),
         QStringLiteral("mushaf.sqlite-journal tertinggal di samping mushaf.sqlite")},
        {"a stray log", besideIt("-wal"),
         QStringLiteral("mushaf.sqlite-wal tertinggal di samping mushaf.sqlite")},
        // Header and length intact: only the engine, reading the schema as it opens the file, sees it.
        {"its schema page overwritten",
         [](const QString& database) { test::overwriteDatabasePage(database, 1); },
         QStringLiteral("mushaf.sqlite rusak: ")},
    };
    for (const Case& c : cases) {
        // Both modes must reach the same verdict, although a writable open could otherwise try to
        // repair or extend the file.
        for (const bool readOnly : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (readOnly ? ", read-only" : ", writable"));
            QTemporaryDir root;
            const MushafDataLocation at{root.path(), readOnly, MushafLayoutEdition::madinah1405};
            test::installEdition(at, true);
            // Proves the installation sound before it is harmed, so the later verdict can only
            // come from the damage.
            ASSERT_TRUE(isInstalled(at.status()));
            const QString database = at.databaseURL();
            c.damage(database);
            const MushafDataStatus status = at.status();
            EXPECT_FALSE(isInstalled(status));
            EXPECT_TRUE(damageOf(status).startsWith(c.reason)) << damageOf(status).toStdString();
            try {
                at.openStore();
                ADD_FAILURE() << "opened";
            } catch (const MushafDataLocationError& error) {
                // Compares the whole error, so openStore() must carry exactly the reason that
                // status() gave for the same file.
                EXPECT_EQ(error, MushafDataLocationError::damaged(damageOf(status)));
            }
        }
    }
}

TEST_F(MushafDataLocationTest, AManifestWithoutEditionCountsOnlyForTheDefaultEdition) {
    // Names no edition. The same bytes go into two folders, so only the folder's edition can
    // explain the different results.
    const QByteArray json = R"({"version": 2, "installedAt": "2024-03-01T08:30:15Z", "fonts": []})";
    test::writeEditionFolder(location(MushafLayoutEdition::madinah1405), json);
    test::writeEditionFolder(location(MushafLayoutEdition::indopak15), json);
    EXPECT_TRUE(isInstalled(location(MushafLayoutEdition::madinah1405).status()));
    EXPECT_FALSE(isInstalled(location(MushafLayoutEdition::indopak15).status()));

    test::markInstalled(location(MushafLayoutEdition::madinah1441));
    // The indopak15 folder holds a manifest too but is left out, so the list follows status() and
    // not the mere presence of files. The comparison also fixes the order.
    EXPECT_EQ(location().installedEditions(),
              (std::vector<MushafLayoutEdition>{MushafLayoutEdition::madinah1405,
                                                MushafLayoutEdition::madinah1441}));
    const MushafDataStatus status = location(MushafLayoutEdition::madinah1441).status();
    ASSERT_NE(installedManifest(status), nullptr);
    EXPECT_EQ(*installedManifest(status), test::sampleManifest(MushafLayoutEdition::madinah1441));
}

TEST_F(MushafDataLocationTest, AnOversizedOrUnreadableManifestIsNotInstalled) {
    test::writeEditionFolder(location(), QByteArray(5 * 1024 * 1024, ' '));
    EXPECT_FALSE(isInstalled(location().status()));
    // A folder where the manifest should be.
    QFile::remove(location().manifestURL());
    // Relies on the removal above: with the file still there, mkpath would fail and the test would
    // stop here.
    ASSERT_TRUE(QDir().mkpath(location().manifestURL()));
    EXPECT_FALSE(isInstalled(location().status()));
}

TEST_F(MushafDataLocationTest, StandardAndBundledLocations) {
    const MushafDataLocation standard = MushafDataLocation::standard(dir.path());
    EXPECT_EQ(standard, (MushafDataLocation{path(QStringLiteral("Tarvilo/Data")), false,
                                            MushafLayoutEdition::madinah1405}));
    // Working out the standard place must not create it.
    EXPECT_FALSE(QFileInfo::exists(standard.root));
    // An empty base is an error, unlike a missing argument, for which the next line expects a base
    // to be chosen.
    EXPECT_THROW(MushafDataLocation::standard(QString()), FileSystemError);
    EXPECT_TRUE(MushafDataLocation::standard().root.endsWith(QStringLiteral("/Tarvilo/Data")));

    // No resource folder, or one without installed data, gives no location instead of an unusable
    // one.
    EXPECT_EQ(MushafDataLocation::bundled(std::nullopt), std::nullopt);
    EXPECT_EQ(MushafDataLocation::bundled(dir.path()), std::nullopt);
    // The expected result: a read-only location in "MushafData" below the resource folder. The
    // tests use it both to prepare the files and to compare.
    const MushafDataLocation builtIn{path(QStringLiteral("MushafData")), true,
                                     MushafLayoutEdition::madinah1405};
    // Only the other built-in edition is not enough.
    test::markInstalled(builtIn.forEdition(MushafLayoutEdition::indopak15));
    EXPECT_EQ(MushafDataLocation::bundled(dir.path()), std::nullopt);
    test::markInstalled(builtIn);
    EXPECT_EQ(MushafDataLocation::bundled(dir.path()), builtIn);
    ASSERT_TRUE(MushafDataLocation::applicationResourceFolder());
}

// Returns the kind of error openStore() throws. Exceptions of other types pass through and fail
// the calling test.
MushafDataLocationError::Kind openStoreError(const MushafDataLocation& location) {
    try {
        location.openStore();
    } catch (const MushafDataLocationError& error) {
        return error.kind;
    }
    ADD_FAILURE() << "the store opened";
    // Only reached after a failure has been recorded, so the test fails even if this default kind
    // happens to equal the expected one.
    return {};
}

TEST_F(MushafDataLocationTest, OpenStoreNeedsAnInstalledEditionWithPages) {
    // Without a manifest the database is not even opened (a writable open would add tables to it).
    const QByteArray notADatabase(4096, 'z');
    test::writeTestFile(location().databaseURL(), notADatabase);
    EXPECT_EQ(openStoreError(location()), MushafDataLocationError::Kind::notInstalled);
    QFile file(location().databaseURL());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Reading the bytes back shows that the refused open left no trace in the file.
    EXPECT_EQ(file.readAll(), notADatabase);
    file.close();

    // Installed, but the database is no database: damaged, without the store being opened.
    test::writeEditionFolder(location(), test::sampleManifest(MushafLayoutEdition::madinah1405).encoded(),
                             false);
    // The helper was told to write no database, so the file of 'z' bytes is still there. The
    // manifest alone moves the result from notInstalled to damaged.
    EXPECT_EQ(openStoreError(location()), MushafDataLocationError::Kind::damaged);

    // Each edition has its own folder, so the broken default one does not interfere. A sound
    // database without pages has to be told apart from a damaged one.
    test::installEdition(location(MushafLayoutEdition::indopak15), false);
    EXPECT_EQ(openStoreError(location(MushafLayoutEdition::indopak15)),
              MushafDataLocationError::Kind::emptyStore);

    test::installEdition(location(MushafLayoutEdition::madinah1441), true);
    for (const bool readOnly : {false, true}) {
        const auto store = location(MushafLayoutEdition::madinah1441, readOnly).openStore();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->pageCount(), 3);
        // The store must take its mode from the location it was opened through.
        EXPECT_EQ(store->isReadOnly(), readOnly);
    }
}

TEST_F(MushafDataLocationTest, OpensTheRecitationStoreOnlyWhenTheFileExistsAndOpens) {
    EXPECT_EQ(location().openRecitationStore(), nullptr);
    EXPECT_EQ(location(MushafLayoutEdition::madinah1405, true).openRecitationStore(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(location().recitationURL()));

    { SQLiteRecitationStore create(location().recitationURL(), false); }
    // Another edition than the one used to create the file still finds it, because recitations lie
    // in the root and are shared by the editions.
    const auto readOnly = location(MushafLayoutEdition::indopak15, true).openRecitationStore();
    ASSERT_NE(readOnly, nullptr);
    EXPECT_TRUE(readOnly->importedReciterIDs().empty());
    // The read-only mode has to reach the connection itself, so that even a replacement with empty
    // lists is refused.
    EXPECT_THROW(readOnly->replace(QStringLiteral("qari-a-murattal"), {}, {}), SQLiteStoreError);
    ASSERT_NE(location().openRecitationStore(), nullptr);

    // A file that is not a database: no store, whichever way it is opened.
    test::writeTestFile(location().recitationURL(), QByteArray(4096, 'z'));
    // Null, not an exception, is the answer for an unusable file, just as for the missing one at
    // the start, so callers need a single check.
    EXPECT_EQ(location().openRecitationStore(), nullptr);
    EXPECT_EQ(location(MushafLayoutEdition::madinah1405, true).openRecitationStore(), nullptr);
}

} // namespace
