/*
 * Runs a dbus-daemon as a child process with a configuration and socket in a temporary folder, and
 * learns its address from what it prints. The constructor never throws on its own checks: each
 * failed step fills error_ and returns, leaving address_ empty. The destructor stops the child in
 * every case where it is still running.
 */
#include "support/PrivateDBusDaemon.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>

namespace tarvilo::test {

std::optional<QString> PrivateDBusDaemon::unavailableReason() {
    if (QStandardPaths::findExecutable(u"dbus-daemon"_qs).isEmpty()) {
        return u"dbus-daemon is not installed (scripts/setup installs it)"_qs;
    }
    return std::nullopt;
}

PrivateDBusDaemon::PrivateDBusDaemon() {
    if (const auto reason = unavailableReason()) {
        error_ = *reason;
        return;
    }
    if (!folder_.isValid()) {
        error_ = u"no temporary folder"_qs;
        return;
    }
    const QString config = folder_.filePath(u"session.conf"_qs);
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) {
        error_ = u"cannot write the daemon's configuration"_qs;
        return;
    }
    const QString socket = folder_.filePath(u"bus"_qs);
    file.write(
        QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
            .arg(socket)
            .toUtf8());
    // Closing flushes the configuration to disk before the daemon reads it.
    file.close();
    daemon_.setProgram(u"dbus-daemon"_qs);
    // Without forking, the daemon stays the direct child that the destructor can terminate.
    daemon_.setArguments({u"--config-file="_qs + config, u"--nofork"_qs, u"--print-address"_qs});
    // Separate channels keep warnings out of the address and leave standard error for the failure
    // message.
    daemon_.setProcessChannelMode(QProcess::SeparateChannels);
    daemon_.start();
    if (!daemon_.waitForStarted(5000)) {
        error_ = u"dbus-daemon did not start: "_qs + daemon_.errorString();
        return;
    }
    QByteArray line;
    // One five-second budget covers all reads, since the address line may arrive in several
    // pieces; each wait gets only the time left.
    const QDeadlineTimer deadline(5000);
    while (!line.contains('\n') && !deadline.hasExpired()) {
        if (daemon_.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            // A failed wait on a running process is a timeout, which ends the loop through the
            // deadline; a process that has exited will print nothing more.
            line += daemon_.readAllStandardOutput();
        } else if (daemon_.state() != QProcess::Running) {
            break;
        }
    }
    address_ = QString::fromUtf8(line).trimmed();
    if (address_.isEmpty()) {
        error_ = u"dbus-daemon printed no address: "_qs + QString::fromUtf8(daemon_.readAllStandardError());
    }
}

PrivateDBusDaemon::~PrivateDBusDaemon() {
    if (daemon_.state() != QProcess::NotRunning) {
        daemon_.terminate();
        // Asks politely first and kills only after three seconds without an exit.
        if (!daemon_.waitForFinished(3000)) {
            daemon_.kill();
            daemon_.waitForFinished(3000);
        }
    }
}

} // namespace tarvilo::test
