/*
 * Checks how reciter audio is laid out on disk, which files count as playable, how much space they
 * take and what deleting a reciter removes. Each test works in its own temporary folder, fills it
 * through `put` and then asks the storage about it. A second reciter's files often stand beside
 * the first's, to show that queries and deletions stay within one folder.
 */
#include "audio/ReciterAudioStorage.h"
#include "data/storage/FileSystemError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <numeric>
#include <stdexcept>

using namespace tarvilo;

namespace {

const Reciter& storedReciter = Reciter::qariAMurattal();
const Reciter& otherReciter = Reciter::qariBMurattal();

class ReciterAudioStorageTest : public ::testing::Test {
protected:
    /// Writes `size` bytes at `name` inside the reciter's folder (sub-folders made as needed).
    void put(const QString& name, qint64 size, const Reciter& owner = storedReciter) {
        // The ASSERT macros return from this helper alone, so after a failure here the calling
        // test is marked failed but still runs on. A size of 0 leaves an empty file, which the
        // tests use for a surah that must not be playable.
        const QString path = QDir(storage.directory(owner)).filePath(name);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(QByteArray(size, 'a')), size);
    }

    QTemporaryDir dir;
    // The root is not created here: asking for paths, sizes or a deletion has to work while
    // nothing exists yet.
    ReciterAudioStorage storage{dir.filePath(QStringLiteral("Tarvilo/Audio"))};
};

TEST_F(ReciterAudioStorageTest, NamesFoldersSurahFilesAndPartialFiles) {
    const QString folder = dir.filePath(QStringLiteral("Tarvilo/Audio/qari-a-murattal"));
    EXPECT_EQ(storage.directory(storedReciter), folder);
    EXPECT_EQ(storage.filePath(storedReciter, 7), folder + QStringLiteral("/007.mp3"));
    EXPECT_EQ(storage.filePath(storedReciter, 114), folder + QStringLiteral("/114.mp3"));
    EXPECT_EQ(storage.partialFilePath(storedReciter, 7), folder + QStringLiteral("/partial-007.mp3"));

    EXPECT_EQ(ReciterAudioStorage::standard(QStringLiteral("/home/u/.local/share")).root(),
              QStringLiteral("/home/u/.local/share/Tarvilo/Audio"));
    // The default data folder depends on the machine, so just the end of the path is checked.
    EXPECT_TRUE(ReciterAudioStorage::standard().root().endsWith(QStringLiteral("/Tarvilo/Audio")));
    try {
        ReciterAudioStorage::standard(QString());
        ADD_FAILURE() << "a storage without a data folder";
    } catch (const FileSystemError& error) {
        EXPECT_FALSE(error.message.isEmpty());
    }
}

TEST_F(ReciterAudioStorageTest, IdentifiersThatWouldLeaveTheRootAreRefused) {
    // Joined to the root, "." would name the root itself and ".." its parent, so `deleteAll` would
    // take the audio of other reciters too. A separator inside the identifier would point to a
    // folder that is not directly under the root.
    for (const char* id : {"", ".", "..", "../other", "a/b", "a\\b"}) {
        SCOPED_TRACE(id);
        const Reciter stray{QString::fromLatin1(id), storedReciter.nameKey, storedReciter.styleKey};
        EXPECT_THROW(storage.directory(stray), std::invalid_argument);
        EXPECT_THROW(storage.deleteAll(stray), std::invalid_argument);
    }
}

TEST_F(ReciterAudioStorageTest, OnlyNonEmptySurahFilesArePlayable) {
    put(QStringLiteral("001.mp3"), 10);
    put(QStringLiteral("002.mp3"), 0);
    put(QStringLiteral("partial-003.mp3"), 10);
    put(QStringLiteral("partial-003.mp3.resume"), 4);
    put(QStringLiteral("004.mp3"), 10, otherReciter);

    EXPECT_EQ(storage.playableFile(storedReciter, 1), storage.filePath(storedReciter, 1));
    EXPECT_EQ(storage.playableFile(storedReciter, 2), std::nullopt);
    EXPECT_EQ(storage.playableFile(storedReciter, 3), std::nullopt);
    EXPECT_EQ(storage.playableFile(storedReciter, 4), std::nullopt);
    // The result follows the requested list, leaving out what is not playable: 3 is partial and 2
    // is empty, while the repeated 1 stays repeated.
    EXPECT_EQ(storage.downloadedSurahs(storedReciter, {3, 1, 2, 1}), (std::vector<int>{1, 1}));
}

TEST_F(ReciterAudioStorageTest, StatusCountsThePlayableSurahsOfTheList) {
    // Surah 114 is left out, so the full list comes to 113 of 114.
    for (int surah = 1; surah <= 113; ++surah) {
        put(QString::asprintf("%03d.mp3", surah), 3);
    }
    std::vector<int> all(114);
    std::iota(all.begin(), all.end(), 1);
    struct Case {
        const char* name;
        std::vector<int> surahs;
        ReciterDownloadStatus expected;
    };
    // The status is relative to the list asked for: 3, 1 and 2 are complete although 114 is
    // missing.
    const Case cases[] = {
        {"empty list", {}, ReciterDownloadStatus::notDownloaded()},
        {"none present", {114}, ReciterDownloadStatus::notDownloaded()},
        {"all present", {3, 1, 2}, ReciterDownloadStatus::complete()},
        {"113 of 114", all, ReciterDownloadStatus::partial(113, 114)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(storage.status(storedReciter, c.surahs), c.expected);
    }
    // A reciter with no folder at all counts as not downloaded and is no error.
    EXPECT_EQ(storage.status(Reciter::qariCMurattal(), {1}), ReciterDownloadStatus::notDownloaded());
}

TEST_F(ReciterAudioStorageTest, BytesOnDiskCountEveryFileOfTheReciter) {
    EXPECT_EQ(storage.bytesOnDisk(storedReciter), 0);
    put(QStringLiteral("001.mp3"), 100);
    put(QStringLiteral("002.mp3"), 0);
    put(QStringLiteral("partial-003.mp3"), 40);
    put(QStringLiteral("partial-003.mp3.resume"), 6);
    put(QStringLiteral(".hidden"), 3);
    put(QStringLiteral("sub/005.mp3"), 50);
    put(QStringLiteral("001.mp3"), 1000, otherReciter);

    // 100 + 0 + 40 + 6 + 3 + 50: partial files, their resume data, hidden files and sub-folders
    // all count. The other reciter's 1000 bytes do not.
    EXPECT_EQ(storage.bytesOnDisk(storedReciter), 199);
}

TEST_F(ReciterAudioStorageTest, DeleteAllRemovesOnlyThatReciter) {
    storage.deleteAll(storedReciter); // nothing there yet
    put(QStringLiteral("001.mp3"), 10);
    put(QStringLiteral("sub/partial-002.mp3"), 10);
    put(QStringLiteral("001.mp3"), 10, otherReciter);

    storage.deleteAll(storedReciter);

    EXPECT_FALSE(QFileInfo::exists(storage.directory(storedReciter)));
    EXPECT_EQ(storage.bytesOnDisk(storedReciter), 0);
    EXPECT_TRUE(storage.playableFile(otherReciter, 1));
}

TEST_F(ReciterAudioStorageTest, DeleteAllNeverFollowsALink) {
    struct Case {
        const char* name;
        /// Where a link into the other reciter's folder stands, inside the stored reciter's folder ("" for
        /// the folder itself).
        QString link;
        /// The link names the other reciter's surah file rather than its folder.
        bool toFile;
    };
    const Case cases[] = {
        {"the reciter's folder is a link", QString(), false},
        {"the reciter's folder holds a link to a folder", QStringLiteral("sub/other"), false},
        {"the reciter's folder holds a link to a file", QStringLiteral("002.mp3"), true}};
    // The cases share one temporary folder. Each relies on the deletion before it having cleared
    // the stored reciter's folder, or its link could not be created.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(QStringLiteral("001.mp3"), 10, otherReciter);
        const QString other = storage.directory(otherReciter);
        QString at = storage.directory(storedReciter);
        // For a link inside the folder, `put` first makes a real folder with a file of its own.
        // When the folder itself is to be the link, nothing may stand at that path yet.
        if (!c.link.isEmpty()) {
            put(QStringLiteral("001.mp3"), 10);
            at = QDir(at).filePath(c.link);
        }
        ASSERT_TRUE(QDir().mkpath(QFileInfo(at).absolutePath()));
        // `QFile::link` takes the target first and the place of the link second.
        ASSERT_TRUE(QFile::link(c.toFile ? QDir(other).filePath(QStringLiteral("001.mp3")) : other, at));

        storage.deleteAll(storedReciter);

        // `QFileInfo::exists` follows links and is false for a dangling one, so it could not tell
        // a leftover link from a removed folder. The link is therefore tested separately.
        EXPECT_FALSE(QFileInfo(storage.directory(storedReciter)).isSymLink());
        EXPECT_FALSE(QFileInfo::exists(storage.directory(storedReciter)));
        EXPECT_TRUE(storage.playableFile(otherReciter, 1)) << "the other reciter's audio went";
    }
}

} // namespace
