/*
 * Runs the two removal functions on real files and links in a temporary folder and judges them by
 * listings of what is left. Each test walks a table of cases: the work folder is emptied and made
 * anew, the case plants its entries, one removal runs, and its result is compared with the names
 * expected to remain. Planted links mostly point into the outside folder, so a removal that went
 * through one would change the listing taken of that folder during setup.
 */
#include "data/storage/SafeRemoval.h"
#include "support/MushafDataFixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

/// Every entry below `folder`, by relative path, links listed and never entered.
QStringList treeOf(const QString& folder) {
    QStringList entries;
    // Hidden brings in names such as ".two", and System brings in links whose target is gone.
    // FollowSymlinks is left out, so a link to a folder counts as one entry.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        entries.append(QDir(folder).relativeFilePath(it.next()));
    }
    // Directory order is not defined, so expected lists must be written in sorted order too:
    // "posters" before "posters/notes.txt" before "posters/other".
    entries.sort();
    return entries;
}

/// A temporary folder holding "outside", a folder of files that is never the application's, and "work",
/// where each case plants what a removal meets.
class SafeRemovalTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        test::writeTestFile(outside(u"a.txt"_qs));
        test::writeTestFile(outside(u"sub/b.txt"_qs));
        test::writeTestFile(outside(u".hidden"_qs));
        ASSERT_TRUE(QDir().mkpath(work()));
        // Taken last, once everything is planted: ".hidden", "a.txt", "sub" and "sub/b.txt". Later
        // cases must add nothing to this folder.
        outsideTree = treeOf(outside());
    }

    QString outside(const QString& name = {}) const {
        const QString folder = root.filePath(u"outside"_qs);
        return name.isEmpty() ? folder : QDir(folder).filePath(name);
    }
    QString work(const QString& name = {}) const {
        const QString folder = root.filePath(u"work"_qs);
        return name.isEmpty() ? folder : QDir(folder).filePath(name);
    }
    // Creates missing parents first, so linking "tree/sub/deeper/down" also makes "deeper". A
    // failed assertion here marks the test failed but returns only from this helper.
    void link(const QString& target, const QString& name) const {
        QDir().mkpath(QFileInfo(work(name)).path());
        ASSERT_TRUE(QFile::link(target, work(name))) << name.toStdString();
    }
    /// Whether anything stands at `path`, a dangling link included.
    static bool present(const QString& path) {
        // exists() looks at a link's target and is false for a dangling one, so the link itself is
        // asked about as well.
        return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
    }

    QTemporaryDir root;
    QStringList outsideTree;
};

TEST_F(SafeRemovalTest, RemovesWhatStandsAtAPathWithoutFollowingALink) {
    struct Case {
        const char* name;
        std::function<void()> plant;
        QString path;
        bool removed;
        /// What stays in "work" afterwards.
        QStringList left;
    };
    // Paths are computed when the table is built, while each plant runs only in the loop, after
    // the work folder has been reset.
    const Case cases[] = {
        {"a link to a folder goes as a link",
         [&] { link(outside(), u"posters"_qs); },
         work(u"posters"_qs),
         true,
         {}},
        {"a link to a file", [&] { link(outside(u"a.txt"_qs), u"a.png"_qs); }, work(u"a.png"_qs), true, {}},
        {"a dangling link", [&] { link(root.filePath(u"gone"_qs), u"gone"_qs); }, work(u"gone"_qs), true, {}},
        {"a plain file", [&] { test::writeTestFile(work(u"file"_qs)); }, work(u"file"_qs), true, {}},
        {"a folder with links at every depth",
         [&] {
             test::writeTestFile(work(u"tree/one.png"_qs));
             test::writeTestFile(work(u"tree/sub/.two"_qs));
             link(outside(), u"tree/up"_qs);
             link(outside(u"sub"_qs), u"tree/sub/deeper/down"_qs);
             link(outside(u"a.txt"_qs), u"tree/sub/deeper/a.txt"_qs);
             // A sibling of the removed tree, to show that the removal stays within the path it
             // was given.
             test::writeTestFile(work(u"kept"_qs));
         },
         work(u"tree"_qs),
         true,
         {u"kept"_qs}},
        {"the folder itself when its path ends in a slash",
         [&] {
             // With the slash kept in the path, the folder itself must still go, not just its
             // contents.
             test::writeTestFile(work(u"slash/x"_qs));
             link(outside(), u"slash/up"_qs);
         },
         work(u"slash/"_qs),
         true,
         {}},
        {"a missing path", [] {}, work(u"missing"_qs), true, {}},
        {"a path below a missing folder", [] {}, work(u"missing/deeper"_qs), true, {}},
        {"no path", [&] { test::writeTestFile(work(u"kept"_qs)); }, QString(), false, {u"kept"_qs}},
        {"the root", [] {}, u"/"_qs, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset uses the function under test, so a case also depends on the previous one's
        // leftovers being removable. A failure here ends the whole test.
        ASSERT_TRUE(SafeRemoval::remove(work()));
        ASSERT_TRUE(QDir().mkpath(work()));
        c.plant();
        EXPECT_EQ(SafeRemoval::remove(c.path), c.removed);
        // Refused paths are skipped because the root is still present after a refusal.
        if (c.removed) {
            EXPECT_FALSE(present(c.path));
        }
        EXPECT_EQ(treeOf(work()), c.left);
        EXPECT_EQ(treeOf(outside()), outsideTree) << "something beyond a link went";
    }
}

TEST_F(SafeRemovalTest, RemovesOnlyTheOwnedEntriesOfARealFolder) {
    // Receives an entry's name, so the same rule picks files, links and folders alike.
    const SafeRemoval::Owned png = [](const QString& name) { return name.endsWith(u".png"_qs); };
    struct Case {
        const char* name;
        std::function<void()> plant;
        QString folder;
        bool removed;
        QStringList left;
    };
    const Case cases[] = {
        {"owned files, links and folders go; the rest stays",
         [&] {
             test::writeTestFile(work(u"posters/QS-1-1.png"_qs));
             test::writeTestFile(work(u"posters/notes.txt"_qs));
             // "album.png" matches and goes as a whole, although "inner.txt" inside it does not
             // match.
             test::writeTestFile(work(u"posters/album.png/inner.txt"_qs));
             link(outside(), u"posters/folder.png"_qs);
             link(outside(u"a.txt"_qs), u"posters/file.png"_qs);
             // Points to the same folder as "folder.png" but stays, since the link's own name
             // decides and not its target.
             link(outside(), u"posters/other"_qs);
         },
         work(u"posters"_qs),
         true,
         {u"posters"_qs, u"posters/notes.txt"_qs, u"posters/other"_qs}},
        {"a link in the folder's place is refused and stays",
         [&] { link(outside(), u"posters"_qs); },
         work(u"posters"_qs),
         false,
         {u"posters"_qs}},
        {"a file in the folder's place",
         [&] { test::writeTestFile(work(u"posters"_qs)); },
         work(u"posters"_qs),
         false,
         {u"posters"_qs}},
        {"a missing folder", [] {}, work(u"posters"_qs), true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SafeRemoval::remove(work()));
        ASSERT_TRUE(QDir().mkpath(work()));
        c.plant();
        EXPECT_EQ(SafeRemoval::removeEntries(c.folder, png), c.removed);
        // For the missing folder the empty list also shows that success does not create it.
        EXPECT_EQ(treeOf(work()), c.left);
        EXPECT_EQ(treeOf(outside()), outsideTree) << "something beyond a link went";
    }
}

} // namespace
