#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace tarvilo {

/// Starts a new instance of the application and ends the running one, so a changed interface language takes
/// effect at once.
class AppRelauncher {
public:
    AppRelauncher() = delete;

    /// Reports the outcome of starting a program: an error text, or none on success. May be called on any
    /// thread.
    using Completion = std::function<void(std::optional<QString> error)>;
    /// Starts `program` and reports through the completion.
    using Opener = std::function<void(const QString& program, Completion completion)>;

    /// How the running process hands its single-instance socket to the new one: `release` runs before the
    /// new process starts, `reclaim` when it could not be started (before `onFailure`).
    struct Handover {
        std::function<void()> release;
        std::function<void()> reclaim;
    };
    /// The process's handover; none is set by default.
    static void setHandover(Handover handover);

    /// Starts `program` (the caller passes the application's own executable) through `opener`, then, on the
    /// GUI thread, runs `terminate` when it started and `onFailure` when it did not. Returns at once. The
    /// handover's release runs first, its reclaim on failure.
    static void relaunch(const QString& program, const Opener& opener, std::function<void()> terminate,
                         std::function<void()> onFailure);
    /// The running executable, started detached without arguments, and the event loop quit on success.
    static void relaunch(std::function<void()> onFailure);

    /// Starts the program detached, without arguments.
    static void startDetached(const QString& program, Completion completion);
    /// Quits the application's event loop.
    static void quit();
};

} // namespace tarvilo
