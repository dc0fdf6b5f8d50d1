#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace tarvilo::test {

/// A sound server for tests that play audio: the session's own when one answers, else a private PulseAudio
/// with a null sink in a temporary folder, which ends with the test process (or at `stop()`). Either way
/// PULSE_SERVER names it from then on, so programs a test starts play to it too.
class SoundServer {
public:
    static SoundServer& shared();

    bool available() const { return available_; }
    /// Why there is no server; empty when there is one.
    const QString& reason() const { return reason_; }

    /// Ends the private server, if one was started.
    void stop();

private:
    SoundServer();
    ~SoundServer();

    /// How many streams play on the server.
    static int streams();
    static bool answers();
    /// The address of the server that answers, from `pactl info`; empty when it says none.
    static QString answeringAddress();
    /// Runs pactl with `arguments`; whether it succeeded, with its output in `output` when given.
    static bool pactl(const QStringList& arguments, QByteArray* output = nullptr);

    QTemporaryDir folder_;
    std::unique_ptr<QProcess> daemon_;
    /// Plays silence on the private server's null sink while the suite runs.
    std::unique_ptr<QProcess> keepAlive_;
    bool available_ = false;
    QString reason_;
};

} // namespace tarvilo::test
