/*
 * Replaces the running process with a new instance. The handover's release runs first, then the
 * opener starts the program and reports back, and the outcome is posted to the application's
 * thread, where either the terminate or the failure callback runs.
 */
#include "localization/AppRelauncher.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProcess>

namespace tarvilo {

namespace {

AppRelauncher::Handover& processHandover() {
    static AppRelauncher::Handover handover;
    return handover;
}

} // namespace

void AppRelauncher::setHandover(Handover handover) {
    processHandover() = std::move(handover);
}

void AppRelauncher::relaunch(const QString& program, const Opener& opener, std::function<void()> terminate,
                             std::function<void()> onFailure) {
    // A copy, so a handover set later does not affect a relaunch already under way.
    const Handover handover = processHandover();
    if (handover.release) {
        handover.release();
    }
    // Wrapping the failure callback makes the reclaim run even when the caller passed none, and on
    // the same thread.
    if (handover.reclaim) {
        onFailure = [reclaim = handover.reclaim, onFailure = std::move(onFailure)] {
            reclaim();
            if (onFailure) {
                onFailure();
            }
        };
    }
    opener(program, [terminate = std::move(terminate),
                     onFailure = std::move(onFailure)](std::optional<QString> error) {
        QCoreApplication* application = QCoreApplication::instance();
        if (application == nullptr) {
            return;
        }
        const bool failed = error.has_value();
        // Queued even when the opener reports at once, as startDetached does, so neither callback
        // runs before relaunch has returned to the event loop.
        QMetaObject::invokeMethod(
            application,
            [failed, terminate, onFailure] {
                if (failed) {
                    if (onFailure) {
                        onFailure();
                    }
                } else if (terminate) {
                    terminate();
                }
            },
            Qt::QueuedConnection);
    });
}

void AppRelauncher::relaunch(std::function<void()> onFailure) {
    relaunch(QCoreApplication::applicationFilePath(), &AppRelauncher::startDetached, &AppRelauncher::quit,
             std::move(onFailure));
}

void AppRelauncher::startDetached(const QString& program, Completion completion) {
    QProcess process;
    process.setProgram(program);
    process.setArguments({});
    // The detached program does not depend on this local QProcess, which is destroyed on return.
    if (process.startDetached()) {
        completion(std::nullopt);
    } else {
        completion(process.errorString());
    }
}

void AppRelauncher::quit() {
    QCoreApplication::quit();
}

} // namespace tarvilo
