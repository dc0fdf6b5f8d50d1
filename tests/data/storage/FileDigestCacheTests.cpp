/*
 * Checks that FileDigestCache gives the digest of a file's present bytes whatever it remembers,
 * and that it saves only digests of files whose last change lies far enough back. The tests write
 * small files, ask for digests under a byte cap, save the cache as JSON and load it again. Time
 * comes in as a function: `later` makes fresh files look settled, while a cache built without one
 * uses the real clock. A file that is changed after its first digest must get a new change time,
 * which `waitForTheNextFileTime` sees to.
 */
#include "data/storage/FileDigestCache.h"
#include "data/storage/FileSystemError.h"
#include "support/MushafDataFixtures.h"
#include "support/TestText.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

using Algorithm = FileDigest::Algorithm;

// Nanoseconds since the epoch, the same unit as `changedAt`: 2 seconds and 5 nanoseconds give
// 2'000'000'005.
qint64 wallClock() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<qint64>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

qint64 changedAt(const QString& file) {
    struct stat status {};
    ::stat(QFile::encodeName(file).constData(), &status);
    // This is the inode's change time, which a program cannot set to a value of its choice as it
    // can the modification time.
    return static_cast<qint64>(status.st_ctim.tv_sec) * 1'000'000'000 + status.st_ctim.tv_nsec;
}

/// Waits until a file written now gets a later change time than `file` has: the system's clock for file
/// times is coarse, and a change within the same tick would look like no change at all, which a real cache
/// rules out by remembering only files whose last change lies seconds back.
void waitForTheNextFileTime(const QString& file, const QString& probe) {
    const qint64 before = changedAt(file);
    // A probe that does not exist yet reads as 0, because the struct starts zeroed, so the loop
    // writes it at least once. The bound on attempts turns a clock that never moves into a failure
    // instead of a hang.
    for (int attempt = 0; attempt < 1'000'000 && changedAt(probe) <= before; ++attempt) {
        test::writeTestFile(probe, "tick");
    }
    ASSERT_GT(changedAt(probe), before);
}

/// The files a saved cache remembers.
QStringList remembered(const QString& cachePath) {
    QFile file(cachePath);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // Broken JSON or a missing key becomes an empty object here, so the result is then an empty
    // list.
    return QJsonDocument::fromJson(file.readAll()).object().value(u"files"_qs).toObject().keys();
}

class FileDigestCacheTest : public ::testing::Test {
protected:
    // The saved JSON is keyed by absolute path, and the tests compare its keys with these very
    // strings.
    QString path(const QString& name) const { return QFileInfo(dir.filePath(name)).absoluteFilePath(); }

    /// A clock far enough ahead that every file counts as settled.
    static qint64 later() { return wallClock() + 10 * FileDigestCache::settledNanoseconds; }

    QTemporaryDir dir;
};

TEST_F(FileDigestCacheTest, AFileChangedInAnyWayIsReadAgain) {
    struct Case {
        const char* name;
        std::function<void(const QString& file)> change;
        QByteArray expected;
    };
    // The first two changes keep the size at 4 bytes, so the size alone could not reveal them; the
    // third goes from 4 to 5.
    const Case cases[] = {
        {"same size, other bytes", [](const QString& file) { test::writeTestFile(file, "bbbb"); }, "bbbb"},
        {"replaced by a rename",
         [this](const QString& file) {
             // The rename puts a different file under the old path, instead of writing into the
             // one that was digested.
             test::writeTestFile(path(u"other"_qs), "cccc");
             ASSERT_EQ(::rename(QFile::encodeName(path(u"other"_qs)).constData(),
                                QFile::encodeName(file).constData()),
                       0);
         },
         "cccc"},
        {"longer", [](const QString& file) { test::writeTestFile(file, "aaaaa"); }, "aaaaa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(u"font.ttf"_qs);
        test::writeTestFile(file, "aaaa");
        FileDigestCache cache([] { return later(); });
        // This first call gives the cache something to remember; without it the second call could
        // not return a stale digest.
        ASSERT_EQ(cache.digest(file, Algorithm::md5, 100), md5Of("aaaa"));
        waitForTheNextFileTime(file, path(u"probe"_qs));
        c.change(file);
        EXPECT_EQ(cache.digest(file, Algorithm::md5, 100), md5Of(c.expected));
        // A cache saved and loaded again does not know better either.
        cache.save(path(u"cache.json"_qs));
        EXPECT_EQ(FileDigestCache::load(path(u"cache.json"_qs), [] { return later(); })
                      ->digest(file, Algorithm::md5, 100),
                  md5Of(c.expected));
    }
}

TEST_F(FileDigestCacheTest, OnlyDigestsOfSettledFilesAreKeptAndOnlyThoseAskedFor) {
    const QString settled = path(u"settled.ttf"_qs);
    const QString unused = path(u"unused.ttf"_qs);
    test::writeTestFile(settled, "abc");
    test::writeTestFile(unused, "xyz");
    {
        // The files were just written: with the real clock, nothing is remembered.
        FileDigestCache cache;
        // The digest is right at once; only remembering it has to wait until the file is settled.
        EXPECT_EQ(cache.digest(settled, Algorithm::sha256, 100),
                  u"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"_qs);
        cache.save(path(u"cache.json"_qs));
        EXPECT_TRUE(remembered(path(u"cache.json"_qs)).isEmpty());
    }
    FileDigestCache cache([] { return later(); });
    cache.digest(settled, Algorithm::md5, 100);
    cache.digest(unused, Algorithm::md5, 100);
    cache.save(path(u"cache.json"_qs));
    // QJsonObject returns its keys sorted, so "settled" comes before "unused".
    EXPECT_EQ(remembered(path(u"cache.json"_qs)), (QStringList{settled, unused}));

    // The next run asks for one file only: the other is dropped.
    const auto next = FileDigestCache::load(path(u"cache.json"_qs), [] { return later(); });
    EXPECT_EQ(next->digest(settled, Algorithm::md5, 100), md5Of("abc"));
    next->save(path(u"cache.json"_qs));
    EXPECT_EQ(remembered(path(u"cache.json"_qs)), QStringList{settled});
}

TEST_F(FileDigestCacheTest, BothDigestsAreWholeWhateverWasRememberedBefore) {
    const QString file = path(u"font.ttf"_qs);
    test::writeTestFile(file, "abc");
    const QString sha256 = u"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"_qs;
    struct Case {
        const char* name;
        std::optional<Algorithm> askedBefore;
    };
    const Case cases[] = {
        {"nothing", std::nullopt}, {"the MD5", Algorithm::md5}, {"the SHA-256", Algorithm::sha256}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileDigestCache cache([] { return later(); });
        // With one digest asked for beforehand, `both` still has to deliver the other one, and
        // neither may be lost when the cache is saved.
        if (c.askedBefore) {
            cache.digest(file, *c.askedBefore, 100);
        }
        const FileDigest::Both both = cache.both(file, 100);
        EXPECT_EQ(both.md5, md5Of("abc"));
        EXPECT_EQ(both.sha256, sha256);
        // Both are remembered.
        cache.save(path(u"cache.json"_qs));
        QFile saved(path(u"cache.json"_qs));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QJsonObject entry = QJsonDocument::fromJson(saved.readAll())
                                      .object()
                                      .value(u"files"_qs)
                                      .toObject()
                                      .value(file)
                                      .toObject();
        EXPECT_EQ(entry.value(u"md5"_qs).toString(), md5Of("abc"));
        EXPECT_EQ(entry.value(u"sha256"_qs).toString(), sha256);
    }
    // "abc" has 3 bytes, one more than the cap of 2. The cache is new, so no remembered digest can
    // answer instead.
    EXPECT_THROW(FileDigestCache([] { return later(); }).both(file, 2), FileSystemError);
}

TEST_F(FileDigestCacheTest, RefusesWhatTheDigestRefusesAndReadsAnythingNotACache) {
    FileDigestCache cache([] { return later(); });
    test::writeTestFile(path(u"big.ttf"_qs), QByteArray(200, 'x'));
    EXPECT_THROW(cache.digest(path(u"big.ttf"_qs), Algorithm::md5, 100), FileSystemError);
    ASSERT_TRUE(QFile::link(path(u"big.ttf"_qs), path(u"link.ttf"_qs)));
    // The cap of 1000 lies above the target's 200 bytes, so the size cannot be the reason for this
    // refusal.
    EXPECT_THROW(cache.digest(path(u"link.ttf"_qs), Algorithm::md5, 1000), FileSystemError);

    test::writeTestFile(path(u"broken.json"_qs), "{not json");
    test::writeTestFile(path(u"small.ttf"_qs), "abc");
    // Loading a file that does not parse still gives a usable cache, which digests the file as an
    // empty one would.
    EXPECT_EQ(
        FileDigestCache::load(path(u"broken.json"_qs))->digest(path(u"small.ttf"_qs), Algorithm::md5, 100),
        md5Of("abc"));
    EXPECT_EQ(
        FileDigestCache::load(path(u"missing.json"_qs))->digest(path(u"small.ttf"_qs), Algorithm::md5, 100),
        md5Of("abc"));
}

} // namespace
