/*
 * Carries signals from a signal handler into the Qt event loop through one process-wide socket
 * pair. The handler writes a byte to one end; a notifier on the other end reads it and emits
 * terminationRequested().
 */
#include "platform/TerminationSignals.h"

#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace tarvilo {

namespace {
int signalPipe[2] = {-1, -1};

// Only async-signal-safe calls are allowed here: write() is one, emitting a Qt signal is not.
void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[0], &byte, 1);
}
} // namespace

void TerminationSignals::installHandlers() {
    if (signalPipe[0] != -1) {
        return;
    }
    // Made before the handlers so that they have an end to write to; if it fails, the signals keep
    // their previous action.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    installHandlers();
    if (signalPipe[1] == -1) {
        return;
    }
    notifier_ = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        [[maybe_unused]] const auto read = ::read(signalPipe[1], &byte, 1);
        Q_EMIT terminationRequested();
    });
}

} // namespace tarvilo
