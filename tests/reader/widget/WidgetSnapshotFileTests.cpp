/*
 * Checks how a widget snapshot is kept on disk and how the folder for it is chosen. The file tests
 * write into temporary folders that are removed at the end of each test, and compare what is read
 * back with what was written. The group tests follow an identifier from the bundle's properties
 * through trimming, the prefix check and the list of entitled groups to a folder below the data
 * folder. The last test joins both halves, expecting the snapshot file to lie in that folder.
 */
#include "reader/widget/TarviloAppGroup.h"
#include "reader/widget/WidgetSnapshotFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

// A file that cannot be opened gives the same empty bytes as an empty one, so compare the result
// with contents that are not empty.
QByteArray fileContents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE leaves just this function, so a caller continues after a failure here. The bytes are
// flushed when the QFile is destroyed on return, before the caller looks at the path.
void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Snapshots made here differ in the read pages alone, so another count means other bytes and the
// same count means the same bytes.
WidgetSnapshot readPagesSnapshot(qint64 readPages) {
    return {1, ReadingTheme::dark, std::nullopt, {{readPages, 604, 0}}, {}};
}

TEST(WidgetSnapshotFileTest, WritesOnlyChangedBytesIntoAFolderItCreates) {
    const QTemporaryDir root;
    const WidgetSnapshotFile file = WidgetSnapshotFile::inDirectory(root.filePath(QStringLiteral("a/group")));
    EXPECT_EQ(file.url, root.filePath(QStringLiteral("a/group/widget-snapshot.json")));
    EXPECT_EQ(file.read(), std::nullopt);

    EXPECT_TRUE(file.write(readPagesSnapshot(3)));
    EXPECT_EQ(fileContents(file.url), readPagesSnapshot(3).encoded());
    EXPECT_EQ(file.read(), readPagesSnapshot(3));

    // Three days back, so that a rewrite shows in the modification time; a write moments after the
    // first could otherwise carry nearly the same time.
    const QDateTime past = QDateTime::currentDateTimeUtc().addDays(-3);
    {
        // setFileTime needs an open file, and the inner scope closes it again before the next
        // write.
        QFile stamped(file.url);
        ASSERT_TRUE(stamped.open(QIODevice::ReadWrite) && stamped.setFileTime(past, QFileDevice::FileModificationTime));
    }
    EXPECT_FALSE(file.write(readPagesSnapshot(3)));
    // One second of slack allows for file systems that store times more coarsely than QDateTime.
    EXPECT_LE(std::abs(QFileInfo(file.url).lastModified().secsTo(past)), 1) << "unchanged bytes were rewritten";

    EXPECT_TRUE(file.write(readPagesSnapshot(4)));
    EXPECT_EQ(file.read(), readPagesSnapshot(4));
    // Hidden files are listed too, so a temporary file left behind by a write would fail this.
    EXPECT_EQ(QDir(root.filePath(QStringLiteral("a/group"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{WidgetSnapshotFile::fileName});
}

TEST(WidgetSnapshotFileTest, ReplacesAndRejectsForeignFiles) {
    const QTemporaryDir root;
    const WidgetSnapshotFile file = WidgetSnapshotFile::inDirectory(root.path());
    put(file.url, "not json");
    EXPECT_EQ(file.read(), std::nullopt);
    EXPECT_TRUE(file.write(readPagesSnapshot(1)));
    EXPECT_EQ(file.read(), readPagesSnapshot(1));

    // Spaces before the closing brace are plain JSON whitespace, so the document still decodes to
    // the same snapshot. It is longer than maximumSize by the length of the original, which leaves
    // the size as the one reason for read() to refuse it.
    QByteArray large = readPagesSnapshot(1).encoded();
    large.chop(1);
    large += QByteArray(WidgetSnapshotFile::maximumSize, ' ') + "}";
    put(file.url, large);
    EXPECT_EQ(WidgetSnapshot::decode(large), readPagesSnapshot(1));
    EXPECT_EQ(file.read(), std::nullopt) << "a file over the size limit is no snapshot";

    // The file has to go first, because mkdir fails on a name that is taken. With a folder in its
    // place, reading gives none but writing throws.
    QFile::remove(file.url);
    ASSERT_TRUE(QDir().mkdir(file.url));
    EXPECT_EQ(file.read(), std::nullopt);
    EXPECT_THROW(file.write(readPagesSnapshot(1)), WidgetSnapshotFileError);
}

TEST(WidgetSnapshotFileTest, FailsWhenTheFolderCannotBeMade) {
    const QTemporaryDir root;
    // A regular file where a parent folder is needed, so the folder below it cannot be created.
    put(root.filePath(QStringLiteral("blocker")), "x");
    const WidgetSnapshotFile file = WidgetSnapshotFile::inDirectory(root.filePath(QStringLiteral("blocker/group")));
    try {
        file.write(readPagesSnapshot(1));
        FAIL() << "wrote below a file";
    } catch (const WidgetSnapshotFileError& error) {
        EXPECT_EQ(error.kind, WidgetSnapshotFileError::Kind::folder);
    }
}

TEST(TarviloAppGroupTest, TeamPrefix) {
    struct Case {
        QString identifier;
        bool valid;
    };
    // The prefix is ten characters from A-Z and 0-9, then a dot and at least one more character,
    // as in ABCDE12345.x. U+0661 is a digit and U+FF21 a capital A to Unicode-aware checks, so
    // these cases hold the test to ASCII.
    const Case cases[] = {
        {"ABCDE12345.app.tarvilo", true},
        {"ABCDE12345.x", true},
        {"0123456789.group.with.more.dots", true},
        {"ABCDE1234.app", false},
        {"ABCDE123456.app", false},
        {"ABCDe12345.app", false},
        {"ABCDE12345", false},
        {"ABCDE12345.", false},
        {".ABCDE12345", false},
        {"", false},
        {QStringLiteral("ÀBCDE12345.app"), false},
        {QStringLiteral("ABCDE1234\u0661.app"), false},
        {QStringLiteral("ABCDE1234\uFF21.app"), false},
        {"ABCDE 2345.app", false},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(TarviloAppGroup::hasTeamPrefix(test.identifier), test.valid) << test.identifier.toStdString();
    }
}

TEST(TarviloAppGroupTest, ContainerNeedsAnEntitledPrefixedIdentifier) {
    const QString id = QStringLiteral("ABCDE12345.app.tarvilo");
    const QString data = QStringLiteral("/data");
    const auto bundle = [](const QVariant& value) { return QVariantMap{{TarviloAppGroup::infoPlistKey, value}}; };
    struct Case {
        QVariantMap bundle;
        QStringList entitled;
        std::optional<QString> container;
    };
    // Spaces, tabs and U+3000 are trimmed from the ends but a line feed is kept, so an identifier
    // ending in one matches just an entitlement that ends in it too. Being entitled is not enough:
    // the prefix is still required, and ABCDE12345.a/../.. is refused because below /data it would
    // lead to the root folder.
    const Case cases[] = {
        {bundle(id), {id}, "/data/" + id},
        {bundle(" \t" + id + QChar(0x3000)), {QStringLiteral("other.x"), id}, "/data/" + id},
        {bundle(id + "\n"), {id}, std::nullopt},
        {bundle(id + "\n"), {id + "\n"}, "/data/" + id + "\n"},
        {bundle(id), {}, std::nullopt},
        {bundle(id), {id.toLower()}, std::nullopt},
        {bundle("abcde12345.app"), {QStringLiteral("abcde12345.app")}, std::nullopt},
        {bundle(QStringLiteral("ABCDE12345.a/../..")), {QStringLiteral("ABCDE12345.a/../..")}, std::nullopt},
        {bundle(QStringLiteral(" \t ")), {id}, std::nullopt},
        {bundle(42), {id}, std::nullopt},
        {{}, {id}, std::nullopt},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(TarviloAppGroup::containerDirectory(test.bundle, test.entitled, data), test.container)
            << test.bundle.value(TarviloAppGroup::infoPlistKey).toString().toStdString();
    }
    EXPECT_EQ(TarviloAppGroup::identifier(bundle(QStringLiteral("  ") + id + "\t")), id);
    EXPECT_EQ(TarviloAppGroup::identifier(bundle(id + "\n")), id + "\n");
}

// Uses the values built into the running program instead of made-up ones: its identifier must be
// well formed and the single entitled group, or no snapshot file could be found.
TEST(TarviloAppGroupTest, TheBuiltInGroupResolvesInTheDataFolder) {
    const QVariantMap bundle = TarviloAppGroup::mainBundle();
    const std::optional<QString> group = TarviloAppGroup::identifier(bundle);
    ASSERT_TRUE(group);
    EXPECT_TRUE(TarviloAppGroup::hasTeamPrefix(*group));
    EXPECT_EQ(TarviloAppGroup::entitledGroups(), QStringList{*group});
    EXPECT_EQ(TarviloAppGroup::snapshotFile(bundle),
              WidgetSnapshotFile::inDirectory(QDir(TarviloAppGroup::dataFolder()).filePath(*group)));
    EXPECT_EQ(TarviloAppGroup::snapshotFile({}), std::nullopt);
}

} // namespace
