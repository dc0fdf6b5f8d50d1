#pragma once

class QApplication;

namespace tarvilo {

/// What both executables do before showing anything: catch termination signals early, name the application
/// (so settings and data folders are shared), load the catalogue of the interface language, and quit the
/// event loop cleanly on SIGTERM, SIGINT or SIGHUP.
class ApplicationStartup {
public:
    /// Call first thing in main(), before the QApplication exists.
    static void catchTerminationSignals();

    /// Call right after the QApplication is created.
    static void configure(QApplication& application);
};

} // namespace tarvilo
