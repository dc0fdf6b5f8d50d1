#pragma once

#include <QObject>

class QSocketNotifier;

namespace tarvilo {

/// Turns SIGTERM, SIGINT and SIGHUP into a clean quit of the event loop.
/// `installHandlers()` runs first thing in main(); a signal that arrives before the loop starts
/// is kept and acted on once it runs.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    static void installHandlers();
    explicit TerminationSignals(QObject* parent = nullptr);

Q_SIGNALS:
    void terminationRequested();

private:
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace tarvilo
