#include "support/SoundServer.h"

#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>
#include <signal.h>
#include <sys/prctl.h>

namespace tarvilo::test {

namespace {

/// Run in a started process: it is killed when the test process ends, however that ends.
void dieWithTheSuite() {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
}

} // namespace

SoundServer& SoundServer::shared() {
    static SoundServer server;
    return server;
}

SoundServer::SoundServer() {
    if (QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty()) {
        reason_ = QStringLiteral("pactl is not installed");
        return;
    }
    if (answers()) {
        // Programs started with another runtime folder reach it by its address.
        if (const QString address = answeringAddress(); !address.isEmpty()) {
            qputenv("PULSE_SERVER", address.toUtf8());
        }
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

SoundServer::~SoundServer() {
    stop();
}

void SoundServer::stop() {
    for (auto* process : {&keepAlive_, &daemon_}) {
        if (*process) {
            (*process)->kill();
            (*process)->waitForFinished(5000);
            process->reset();
        }
    }
}

int SoundServer::streams() {
    QByteArray output;
    if (!pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")}, &output)) {
        return 0;
    }
    const QByteArray lines = output.trimmed();
    return lines.isEmpty() ? 0 : int(lines.count('\n')) + 1;
}

bool SoundServer::answers() {
    return pactl({QStringLiteral("info")});
}

QString SoundServer::answeringAddress() {
    QByteArray output;
    if (!pactl({QStringLiteral("info")}, &output)) {
        return {};
    }
    for (const QByteArray& line : output.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith("Server String:")) {
            const QString address = QString::fromLocal8Bit(trimmed.mid(14).trimmed());
            return address.startsWith(QLatin1Char('/')) ? QStringLiteral("unix:") + address : address;
        }
    }
    return {};
}

bool SoundServer::pactl(const QStringList& arguments, QByteArray* output) {
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), arguments);
    const bool done = pactl.waitForFinished(5000) && pactl.exitStatus() == QProcess::NormalExit &&
                      pactl.exitCode() == 0;
    if (done && output != nullptr) {
        *output = pactl.readAllStandardOutput();
    }
    return done;
}

} // namespace tarvilo::test
