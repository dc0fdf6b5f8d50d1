#include "audio/QtAudioPlaybackBackend.h"
#include "platform/AudioPlaybackError.h"
#include "support/SilentMp3.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <signal.h>
#include <sys/prctl.h>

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
        for (auto* process : {&keepAlive_, &daemon_}) {
            if (*process) {
                (*process)->kill();
                (*process)->waitForFinished(5000);
                process->reset();
            }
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
        const QString pacat = QStandardPaths::findExecutable(QStringLiteral("pacat"));
        if (pulseaudio.isEmpty() || pacat.isEmpty()) {
            reason_ = QStringLiteral("no sound server answers and pulseaudio or pacat is not installed");
            return;
        }
        const QString socket = folder_.filePath(QStringLiteral("native"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), folder_.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder_.path());
        daemon_ = std::make_unique<QProcess>();
        daemon_->setChildProcessModifier(dieWithTheSuite);
        daemon_->setProcessEnvironment(environment);
        daemon_->setProcessChannelMode(QProcess::MergedChannels);
        daemon_->start(
            pulseaudio,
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
            return;
        }
        // Left idle, the null sink renders up to two seconds ahead at a time and cannot take that back for a
        // new stream, whose first samples then wait up to two seconds while its clock stands still. A
        // sound card starts a stream within its latency: a low-latency stream of silence running all
        // along keeps the null sink rendering in small steps like one, once a suspend and resume has
        // dropped the two seconds it rendered before that stream came.
        environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket);
        keepAlive_ = std::make_unique<QProcess>();
        keepAlive_->setChildProcessModifier(dieWithTheSuite);
        keepAlive_->setProcessEnvironment(environment);
        keepAlive_->setProcessChannelMode(QProcess::MergedChannels);
        keepAlive_->start(pacat, {QStringLiteral("--playback"), QStringLiteral("--raw"),
                                  QStringLiteral("--format=s16le"), QStringLiteral("--rate=48000"),
                                  QStringLiteral("--channels=2"), QStringLiteral("--latency-msec=10"),
                                  QStringLiteral("--device=tarvilo_null"), QStringLiteral("/dev/zero")});
        available_ =
            keepAlive_->waitForStarted(5000) && QTest::qWaitFor([] { return streams() > 0; }, 10000) &&
            pactl({QStringLiteral("suspend-sink"), QStringLiteral("tarvilo_null"), QStringLiteral("1")}) &&
            pactl({QStringLiteral("suspend-sink"), QStringLiteral("tarvilo_null"), QStringLiteral("0")});
        if (!available_) {
            reason_ = QStringLiteral("the private pulseaudio's null sink could not be kept running: ") +
                      QString::fromLocal8Bit(keepAlive_->readAll());
            stop();
        }
    }
    ~SoundServer() { stop(); }

    /// How many streams play on the server.
    static int streams() {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"),
                    {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
        if (!pactl.waitForFinished(5000) || pactl.exitCode() != 0) {
            return 0;
        }
        const QByteArray lines = pactl.readAllStandardOutput().trimmed();
        return lines.isEmpty() ? 0 : int(lines.count('\n')) + 1;
    }

    static bool answers() { return pactl({QStringLiteral("info")}); }

    /// Run in a started process: it is killed when the suite's process ends, however that ends.
    static void dieWithTheSuite() { prctl(PR_SET_PDEATHSIG, SIGKILL); }

    /// Runs pactl with `arguments`; whether it succeeded.
    static bool pactl(const QStringList& arguments) {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"), arguments);
        return pactl.waitForFinished(5000) && pactl.exitStatus() == QProcess::NormalExit &&
               pactl.exitCode() == 0;
    }

    QTemporaryDir folder_;
    std::unique_ptr<QProcess> daemon_;
    /// Plays silence on the private server's null sink while the suite runs.
    std::unique_ptr<QProcess> keepAlive_;
    bool available_ = false;
    QString reason_;
};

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
