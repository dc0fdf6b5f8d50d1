/*
 * Checks how RegularFile reads, copies and writes atomically: what it refuses, with which reason,
 * and what is left on disk afterwards. `refusal` turns a thrown FileSystemError into its message,
 * so that a case compares a single string. The last test forks a child with a limited file size,
 * because such a limit holds for a whole process and would otherwise reach the tests that follow.
 */
#include "data/storage/FileSystemError.h"
#include "data/storage/RegularFile.h"
#include "support/MushafDataFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tarvilo;

namespace {

QString refusal(const std::function<void()>& action) {
    try {
        action();
    } catch (const FileSystemError& error) {
        return error.message;
    }
    // An action that succeeds gives a text unlike the expected reasons, so a missing refusal shows
    // up as a mismatch.
    return QStringLiteral("<no error>");
}

TEST(RegularFileTest, ReadsOnlyRegularFilesWithinTheirCap) {
    QTemporaryDir dir;
    const QString file = dir.filePath(u"file.bin"_qs);
    test::writeTestFile(file, "12345678");
    const QString link = dir.filePath(u"link.bin"_qs);
    ASSERT_TRUE(QFile::link(file, link));
    const QString fifo = dir.filePath(u"fifo"_qs);
    // Nobody opens the other end of this pipe, so a plain blocking open for reading would hang the
    // test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    // The cap is inclusive: 8 bytes pass a cap of 8, and the table below has them refused at 7.
    EXPECT_EQ(RegularFile::read(file, 8), QByteArray("12345678"));
    struct Case {
        const char* name;
        QString path;
        qint64 cap;
        QString reason;
    };
    const Case cases[] = {
        {"a link, even to a good file", link, 100, u"tautan simbolik tidak diikuti"_qs},
        {"a folder", dir.path(), 100, u"bukan berkas biasa"_qs},
        {"a pipe (never blocks)", fifo, 100, u"bukan berkas biasa"_qs},
        {"a file above its cap", file, 7, u"berkas lebih besar dari batas 7 bita"_qs},
        {"a missing file", dir.filePath(u"missing"_qs), 100, u"No such file or directory"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(refusal([&] { RegularFile::read(c.path, c.cap); }), c.reason);
        // A refused copy leaves nothing behind.
        const QString copy = dir.filePath(u"copy.bin"_qs);
        EXPECT_EQ(refusal([&] { RegularFile::copy(c.path, copy, c.cap); }), c.reason);
        EXPECT_FALSE(QFile::exists(copy));
    }
}

TEST(RegularFileTest, CopiesAndWritesAtomicallyKeepingTheSystemsReason) {
    QTemporaryDir dir;
    const QString source = dir.filePath(u"source.bin"_qs);
    // The 17 extra bytes make the last piece a short one, after three full chunks.
    QByteArray bytes(3 * RegularFile::chunkSize + 17, 'x');
    test::writeTestFile(source, bytes);
    const QString copy = dir.filePath(u"copy.bin"_qs);
    RegularFile::copy(source, copy);
    EXPECT_EQ(RegularFile::read(copy), bytes);
    // The destination of a copy must be new.
    EXPECT_EQ(refusal([&] { RegularFile::copy(source, copy); }), u"File exists"_qs);

    const QString target = dir.filePath(u"target.json"_qs);
    RegularFile::writeAtomically(target, "old");
    RegularFile::writeAtomically(target, "new");
    EXPECT_EQ(RegularFile::read(target), QByteArray("new"));
    // Hidden files are listed too, so that a temporary file left over under a dotted name would be
    // seen. The list comes sorted by name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{u"copy.bin"_qs, u"source.bin"_qs, u"target.json"_qs}));

    // A write the system refuses keeps its reason and leaves the old file and no temporary file: a file
    // size limit stands in for a full disk.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal kills a process that writes past its limit. Ignored, it lets the
        // write fail with the error "File too large", which is what the test wants to see.
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit of 1024 bytes lies below the 4096 bytes written to the target.
        const rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const QString copyReason = refusal([&] { RegularFile::copy(source, dir.filePath(u"big"_qs)); });
        const QString writeReason =
            refusal([&] { RegularFile::writeAtomically(target, QByteArray(4096, 'y')); });
        // Test assertions made in the child would not reach the parent, so all results go into one
        // exit status. `_exit` skips destructors, so the child does not delete the temporary
        // folder that the parent still uses.
        const bool intact = RegularFile::read(target) == "new" && !QFile::exists(dir.filePath(u"big"_qs)) &&
                            QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size() == 3;
        ::_exit(copyReason == u"File too large"_qs && writeReason == u"File too large"_qs && intact ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace
