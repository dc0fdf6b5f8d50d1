#include "audio/QtAudioPlaybackBackend.h"
#include "platform/AudioPlaybackError.h"
#include "support/SilentMp3.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace tarvilo;
using tarvilo::test::SilentMp3;

namespace {

/// A sound server for the test: the session's own when one answers, else a private PulseAudio with a null
/// sink in a temporary folder, stopped after the suite.
class SoundServer {
public:
    static SoundServer& shared() {
        static SoundServer server;
        return server;
    }

    bool available() const { return available_; }
    const QString& reason() const { return reason_; }

    void stop() {
        if (daemon_) {
            daemon_->kill();
            daemon_->waitForFinished(5000);
            daemon_.reset();
        }
    }

private:
    SoundServer() {
        if (QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty()) {
            reason_ = QStringLiteral("pactl is not installed");
            return;
        }
        if (answers()) {
            available_ = true;
            return;
        }
        const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (pulseaudio.isEmpty()) {
            reason_ = QStringLiteral("no sound server answers and pulseaudio is not installed");
            return;
        }
        const QString socket = folder_.filePath(QStringLiteral("native"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), folder_.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder_.path());
        daemon_ = std::make_unique<QProcess>();
        daemon_->setProcessEnvironment(environment);
        daemon_->setProcessChannelMode(QProcess::MergedChannels);
        daemon_->start(pulseaudio,
                       {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                        QStringLiteral("--disable-shm=yes"),
                        QStringLiteral("--load=module-null-sink sink_name=tarvilo_null"),
                        QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket});
        if (!daemon_->waitForStarted(5000)) {
            reason_ = QStringLiteral("pulseaudio did not start");
            daemon_.reset();
            return;
        }
        qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
        available_ = QTest::qWaitFor([this] { return answers(); }, 10000);
        if (!available_) {
            reason_ = QStringLiteral("the private pulseaudio did not answer: ") +
                      QString::fromLocal8Bit(daemon_->readAll());
            stop();
        }
    }
    ~SoundServer() { stop(); }

    static bool answers() {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"), {QStringLiteral("info")});
        return pactl.waitForFinished(5000) && pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
    }

    QTemporaryDir folder_;
    std::unique_ptr<QProcess> daemon_;
    bool available_ = false;
    QString reason_;
};

class QtAudioPlaybackBackendTest : public ::testing::Test {
protected:
    static void TearDownTestSuite() { SoundServer::shared().stop(); }

    void SetUp() override {
        if (!SoundServer::shared().available()) {
            GTEST_SKIP() << "Skipped: no sound output (" << SoundServer::shared().reason().toStdString() << ")";
        }
        ASSERT_TRUE(SilentMp3::write(file, SilentMp3::lasting(4.0)));
    }

    /// Reads the clock every 16 ms for `ms` of wall time; each reading with the wall time since the last.
    std::vector<std::pair<qint64, qint64>> read(qint64 ms) {
        std::vector<std::pair<qint64, qint64>> readings;
        QElapsedTimer wall;
        wall.start();
        qint64 last = 0;
        while (wall.elapsed() < ms) {
            QTest::qWait(16);
            const qint64 now = wall.elapsed();
            readings.emplace_back(backend.currentTimeMs(), now - last);
            last = now;
        }
        return readings;
    }

    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("001.mp3"));
    QtAudioPlaybackBackend backend;
};

TEST_F(QtAudioPlaybackBackendTest, TheClockMovesOnFromASeekTargetInSmallStepsAndPauseHoldsIt) {
    backend.load(file);
    backend.seek(1500);
    backend.play();
    EXPECT_TRUE(backend.isPlaying()) << "playing while the media loads";
    EXPECT_EQ(backend.currentTimeMs(), 1500) << "the target, never 0, before the media is ready";

    const auto readings = read(1200);
    qint64 previous = 1500;
    for (const auto& [time, wallMs] : readings) {
        EXPECT_GE(time, previous) << "the clock never runs back";
        // Read every 16 ms, the clock moves at most 20 ms; a read that came late may move as far as it was late.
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
}

TEST_F(QtAudioPlaybackBackendTest, TheEndOfTheFileEndsPlaying) {
    backend.load(file);
    backend.seek(3500);
    backend.play();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !backend.isPlaying(); }, 5000));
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
    EXPECT_TRUE(QTest::qWaitFor([this] { return backend.currentTimeMs() > 100; }, 5000));
}

} // namespace
