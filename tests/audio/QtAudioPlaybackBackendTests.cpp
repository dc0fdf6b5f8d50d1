#include "audio/QtAudioPlaybackBackend.h"
#include "platform/AudioPlaybackError.h"
#include "support/SilentMp3.h"
#include "support/SoundServer.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace tarvilo;
using tarvilo::test::SilentMp3;
using tarvilo::test::SoundServer;

namespace {

class QtAudioPlaybackBackendTest : public ::testing::Test {
protected:
    static void TearDownTestSuite() { SoundServer::shared().stop(); }

    void SetUp() override {
        if (!SoundServer::shared().available()) {
            GTEST_SKIP() << "Skipped: no sound output (" << SoundServer::shared().reason().toStdString()
                         << ")";
        }
        ASSERT_TRUE(SilentMp3::write(file, SilentMp3::lasting(4.0)));
    }

    /// Reads the clock every 16 ms for `ms` of wall time, or until a reading satisfies `until`; each reading
    /// with the wall time since the last.
    std::vector<std::pair<qint64, qint64>> read(qint64 ms, const std::function<bool(qint64)>& until = {}) {
        std::vector<std::pair<qint64, qint64>> readings;
        QElapsedTimer wall;
        wall.start();
        qint64 last = 0;
        while (wall.elapsed() < ms) {
            QTest::qWait(16);
            // The wall time after the read: a read that blocks counts as late.
            const qint64 time = backend.currentTimeMs();
            const qint64 now = wall.elapsed();
            readings.emplace_back(time, now - last);
            last = now;
            if (until && until(time)) {
                break;
            }
        }
        return readings;
    }

    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("001.mp3"));
    QtAudioPlaybackBackend backend;
};

// A file with an "Info" header knows its duration once loaded; one without learns it only while it plays.
TEST_F(QtAudioPlaybackBackendTest, TheClockMovesOnFromASeekTargetInSmallStepsAndPauseHoldsIt) {
    const struct {
        const char* form;
        QByteArray data;
    } cases[] = {
        {"with an Info header", SilentMp3::taggedLasting(4.0)},
        {"without a header", SilentMp3::lasting(4.0)},
    };
    for (const auto& [form, data] : cases) {
        SCOPED_TRACE(form);
        const QString path = dir.filePath(QStringLiteral("002.mp3"));
        ASSERT_TRUE(SilentMp3::write(path, data));
        backend.load(path);
        backend.seek(1500);
        backend.play();
        EXPECT_TRUE(backend.isPlaying()) << "playing while the media loads";
        EXPECT_EQ(backend.currentTimeMs(), 1500) << "the target, never 0, before the media is ready";

        // However long the media takes to load, the target is what is reported until the clock leaves it.
        auto readings = read(5000, [](qint64 time) { return time != 1500; });
        for (const auto& reading : read(1200)) {
            readings.push_back(reading);
        }
        qint64 previous = 1500;
        for (const auto& [time, wallMs] : readings) {
            EXPECT_GE(time, previous) << "the clock never runs back";
            // Read every 16 ms, the clock moves at most 20 ms; a read that came late may move as far as it
            // was late.
            EXPECT_LE(time - previous, std::max<qint64>(20, wallMs + 4)) << "at " << time;
            previous = time;
        }
        EXPECT_GT(previous, 1500 + 600) << "the clock moves";
        EXPECT_TRUE(backend.isPlaying());

        backend.pause();
        EXPECT_FALSE(backend.isPlaying());
        QTest::qWait(50);
        const qint64 held = backend.currentTimeMs();
        for (const auto& [time, wallMs] : read(200)) {
            EXPECT_EQ(time, held);
        }
        backend.stop();
    }
}

TEST_F(QtAudioPlaybackBackendTest, TheEndOfTheFileEndsPlaying) {
    backend.load(file);
    backend.seek(3500);
    backend.play();
    // On a busy machine the seek may not take before the backend's patience runs out, and the file then
    // plays on from where it is: the wait allows for the whole file after its load.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !backend.isPlaying(); }, 15000));
    EXPECT_GE(backend.currentTimeMs(), 3500);
}

TEST_F(QtAudioPlaybackBackendTest, AFileThatDoesNotDecodeFailsToLoad) {
    backend.load(file);
    const QByteArray frame = SilentMp3::frames(1);
    const QByteArray damaged[] = {QByteArray(4096, 'x'), frame.left(10), QByteArray()};
    for (const QByteArray& bytes : damaged) {
        const QString path = dir.filePath(QStringLiteral("damaged.mp3"));
        ASSERT_TRUE(SilentMp3::write(path, bytes));
        EXPECT_THROW(backend.load(path), AudioPlaybackError) << bytes.size();
    }
    EXPECT_THROW(backend.load(dir.filePath(QStringLiteral("missing.mp3"))), AudioPlaybackError);
    // The file loaded before still plays.
    backend.play();
    EXPECT_TRUE(QTest::qWaitFor([this] { return backend.currentTimeMs() > 100; }, 15000));
}

} // namespace
