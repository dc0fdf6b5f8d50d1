#pragma once

#include "support/AccessibleTree.h"
#include "support/PrivateDBusDaemon.h"

#include <QDBusConnection>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTranslator>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace tarvilo::test {

/// Runs the real program as a user would and drives it by accessible name. The harness owns a headless
/// Xvfb display, a private session bus with the accessibility bus launcher on it, and temporary HOME and XDG
/// folders. The display is the harness's own for its whole life: the server never resets when its last client
/// leaves, and every process of the harness has ended before the server does. The program runs on that
/// display and bus with accessibility always on and a fixed interface language; an `AccessibleTree` reads its
/// accessible tree over the accessibility bus.
///
/// Every step checks its effect: a click goes (as an XTEST pointer click) to the centre of an element once it
/// shows and its extents held across two reads; keys go only to an element that reports focus; typed text is
/// read back; every wait polls the tree (or a condition on the program's files) until a deadline and never
/// sleeps a fixed time. A step whose effect does not come fails with the accessible tree dumped. Captures of
/// the window serve renders only.
///
/// The steps return `testing::AssertionResult`: `ASSERT_TRUE(desktop.click(...))` stops a test at the step
/// that failed, with its reason and the tree.
///
/// Besides the program `start` runs (the main program), the harness runs other programs on its display and
/// bus (`launch`) and follows programs it did not start itself, such as the one a relaunch starts (`follow`).
/// The steps act on one program at a time, the driven one (`drive`). The harness ends every program it
/// started or followed when it goes, and any other process its programs left behind on its display.
///
/// Settings records written before start (each in the program's settings file, "Tarvilo/Tarvilo.conf" in
/// the XDG configuration folder):
/// - "AppleLanguages": the interface language of `Options::language`, as the JSON list of that one language,
///   written by every `start` unless `Options::overridesLanguage` is off;
/// - the records of the daily translation and application update checks, with their last run set to now,
///   written by every `start`, so that no check is due while a test drives the program and nothing reaches
///   the network;
/// - "onboarding.completed.v1", true, written by every `start` unless `Options::firstRun` asks for a first
///   run, so that the program opens on the reader rather than its welcome;
/// - anything a test writes with `writeSetting` before it calls `start`.
class DesktopHarness {
public:
    struct Options {
        QSize screen{1280, 800};
        /// The interface language the program starts in ("id", "en" or "ar"); element names are looked up
        /// in its catalogue.
        QString language = QStringLiteral("en");
        /// `start` makes `language` the program's own language override. Off, it leaves the override as
        /// it is (absent in a new harness), so the program takes its language from the environment
        /// ("LANG" in `environment`).
        bool overridesLanguage = true;
        /// The program starts as on its first run, with its welcome: `start` leaves the onboarding flag as
        /// it is (absent in a new harness).
        bool firstRun = false;
        /// Added to the program's environment.
        QProcessEnvironment environment;
        /// The program's error output is kept for `process()` to read rather than going to this process's.
        bool readsErrorOutput = false;
    };

    /// Why no harness can run here (Xvfb, xdotool, import, dbus-daemon or at-spi-bus-launcher missing);
    /// none when it can.
    static std::optional<QString> unavailableReason();

    /// The program built in `buildFolder` (the build tree's top), copied into a folder of the test process
    /// with the default edition of the real QUL export (TARVILO_QUL_EXPORT) installed beside it as its
    /// built-in data root when `withData`; made once per process for each of the two. Empty with the reason
    /// in `why` when it cannot be made (no export named, or the data tool failed).
    static QString installedProgram(const QString& buildFolder, bool withData, QString& why);
    /// The widget host built in `buildFolder`, copied beside the program `installedProgram` makes with data,
    /// as an installation puts the two side by side: the host draws with that built-in data, and a widget's
    /// link starts that program. Made once per process; empty with the reason in `why` when it cannot be made.
    static QString installedWidgetHost(const QString& buildFolder, QString& why);

    /// Starts the display and the buses; check `error()` afterwards.
    explicit DesktopHarness(Options options);
    DesktopHarness();
    ~DesktopHarness();

    DesktopHarness(const DesktopHarness&) = delete;
    DesktopHarness& operator=(const DesktopHarness&) = delete;

    /// Empty once the display and the buses run, else why they did not start.
    const QString& error() const { return error_; }
    /// ":N".
    const QString& display() const { return display_; }
    /// The temporary home folder.
    QString home() const;
    /// XDG_CONFIG_HOME: the program's settings file is "Tarvilo/Tarvilo.conf" below it.
    QString configFolder() const;
    /// XDG_DATA_HOME: the program's per-user databases are in "Tarvilo" below it ("library.sqlite", ...).
    QString dataFolder() const;
    /// DISPLAY, the private session bus, HOME and the XDG folders of this harness over the current
    /// environment, with accessibility always on.
    QProcessEnvironment environment() const;

    // Settings.

    /// Writes a record (JSON bytes, as the program keeps its records) under `key` into the program's
    /// settings file; meant before `start`.
    void writeSetting(const QString& key, const QByteArray& record);
    /// The bytes under `key` in the settings file as it is on disk now; none when there are none.
    std::optional<QByteArray> readSetting(const QString& key) const;

    // The program.

    /// Starts `program` after writing the settings records named above, and waits until it shows a window
    /// and answers on the accessibility bus; the steps then drive it. A failed start ends the program again.
    testing::AssertionResult start(const QString& program, const QStringList& arguments = {});
    /// The main program's process.
    QProcess& process() { return app_; }
    /// Sends SIGTERM to the driven program and waits for it to end; false when it had to be killed.
    bool stop(int timeoutMs = 20000);

    // Several programs.

    /// One of the programs on the harness's display: `mainProgram` is the one `start` runs, the others come
    /// from `launch` and `follow` in turn.
    using ProgramId = std::size_t;
    static constexpr ProgramId mainProgram = 0;

    /// Starts another program on this harness's display and bus, in the harness's environment with
    /// `environment` over it, and waits until it shows a window named `windowName` (any window when empty)
    /// on the accessibility bus; its id goes to `launched`. It does not become the driven program. A failed
    /// launch ends the program again.
    testing::AssertionResult launch(const QString& program, const QStringList& arguments,
                                    const QProcessEnvironment& environment, const QString& windowName,
                                    ProgramId* launched = nullptr, int timeoutMs = 60000);
    /// Waits until a program that the harness neither started nor follows yet shows a window named
    /// `windowName` (any window when empty) on the accessibility bus (one the program started, say, for a
    /// relaunch), and follows it from then on; its id goes to `followed`. It does not become the driven
    /// program.
    testing::AssertionResult follow(const QString& windowName, ProgramId* followed = nullptr,
                                    int timeoutMs = 60000);
    /// Makes `program` the one the steps below (and `tree`, `stop`, `windows`, the captures) act on.
    void drive(ProgramId program);
    ProgramId driven() const { return driven_; }
    /// The program's process id.
    qint64 processId(ProgramId program) const;
    /// Whether the program still runs.
    bool runs(ProgramId program) const;
    /// Waits until the program has ended.
    testing::AssertionResult waitForExit(ProgramId program, int timeoutMs = 30000) const;
    /// Whether a process runs: it exists and is no zombie. A followed program is no child of the harness,
    /// so its end shows only here.
    static bool processRuns(qint64 pid);

    // The accessible tree of the driven program.

    /// The tree of the driven program; only valid while it runs.
    const AccessibleTree& tree() const { return *current().tree; }
    /// The text of a catalogue key in the harness's interface language, as the program shows it.
    QString text(const char* key) const;
    /// An element by its role name ("push button", "text", ...) and the text of a catalogue key.
    AccessibleQuery byKey(const QString& role, const char* key) const;
    /// The tree dumped, for failure messages.
    QString dump() const;

    /// Waits until an element matches; it is stored in `found` when given.
    testing::AssertionResult waitFor(const AccessibleQuery& query, AccessibleNode* found = nullptr,
                                     int timeoutMs = 30000) const;
    /// Waits until no showing element matches.
    testing::AssertionResult waitUntilGone(const AccessibleQuery& query, int timeoutMs = 30000) const;
    /// Waits until `condition` holds (for example on the program's files); `what` says what was awaited.
    testing::AssertionResult waitUntil(const std::function<bool()>& condition, const QString& what,
                                       int timeoutMs = 30000) const;
    /// A pointer click at the centre of the element once it shows and its extents hold across two reads.
    testing::AssertionResult click(const AccessibleQuery& query, int timeoutMs = 30000);
    /// Sends the named keys (xdotool key names: "Left", "space", "ctrl+k") once the element reports focus.
    testing::AssertionResult press(const AccessibleQuery& focused, const QStringList& keys,
                                   int timeoutMs = 30000);
    /// Sends the keys to whatever element of the program reports focus.
    testing::AssertionResult press(const QStringList& keys, int timeoutMs = 30000);
    /// As `press`, in the program's X window `window` (one of `windows()`), which takes the input focus.
    testing::AssertionResult press(const QString& window, const AccessibleQuery& focused,
                                   const QStringList& keys, int timeoutMs = 30000);
    /// Types `text` into the field once it reports focus, then waits until the field reads back its earlier
    /// text followed by `text`.
    testing::AssertionResult type(const AccessibleQuery& field, const QString& text, int timeoutMs = 30000);
    /// As `type`, in the program's X window `window` (one of `windows()`, a dialog of its own for example),
    /// which takes the input focus.
    testing::AssertionResult type(const QString& window, const AccessibleQuery& field, const QString& text,
                                  int timeoutMs = 30000);

    /// The driven program's first window now, for renders; a null image when it cannot be captured.
    QImage capture();
    /// The whole screen now, for renders of several windows; a null image when it cannot be captured.
    QImage captureScreen();

    // Several windows. There is no window manager: the program's windows lie where they were made until a
    // test places them.

    /// The ids of the driven program's visible X windows, oldest first.
    std::vector<QString> windows() const;
    /// Moves and sizes one of the program's X windows.
    testing::AssertionResult place(const QString& window, const QRect& geometry);

private:
    /// A program the harness started (`process` set) or follows (only its process id known).
    struct Program {
        QProcess* process = nullptr;
        std::unique_ptr<QProcess> launched;
        qint64 pid = 0;
        /// Its first visible X window.
        QString window;
        std::unique_ptr<AccessibleTree> tree;
    };

    /// The driven program.
    Program& current() { return programs_[driven_]; }
    const Program& current() const { return programs_[driven_]; }
    static bool runs(const Program& program);
    /// Waits until the program shows a window named `windowName` (any when empty) on the accessibility bus
    /// and an X window, and makes its tree; the failure says what did not come.
    testing::AssertionResult attach(Program& program, const QString& windowName, int timeoutMs);
    /// The ids of the program's visible X windows, oldest first.
    std::vector<QString> windows(const Program& program) const;
    /// The program's name on the accessibility bus once its application object shows a window named
    /// `windowName` (any when empty); none yet.
    std::optional<QString> accessibleService(qint64 pid, const QString& windowName) const;
    /// Whether the service's application object shows a window named `windowName` (any when empty).
    bool showsWindow(const QString& service, const QString& windowName) const;
    /// Gives the program's window (or `window`) the input focus unless it has it.
    bool focusWindow();
    bool focusWindow(const QString& window);
    bool runTool(const QString& program, const QStringList& arguments, QByteArray* output = nullptr,
                 int timeoutMs = 10000) const;
    /// Where the pointer stands on the display now; none when it cannot be read.
    std::optional<QPoint> pointer() const;
    testing::AssertionResult failure(const QString& what) const;
    void startAccessibilityBus();
    /// Ends the program, at once when `gently` is off, else after SIGTERM and a grace of `timeoutMs`.
    static bool endProgram(Program& program, bool gently = false, int timeoutMs = 5000);
    /// Kills whatever process still carries this harness's mark in its environment, and waits until they
    /// have ended.
    void endMarkedProcesses() const;

    Options options_;
    QTemporaryDir folder_;
    QProcess server_;
    std::unique_ptr<PrivateDBusDaemon> sessionBus_;
    QProcess launcher_;
    std::optional<QDBusConnection> accessibilityBus_;
    QString connectionName_;
    QProcess app_;
    /// The main program first.
    std::vector<Program> programs_;
    ProgramId driven_ = mainProgram;
    /// Set in the environment of every process the harness starts, and inherited by what they start.
    QString mark_;
    QTranslator catalogue_;
    QString display_;
    QString error_;
};

} // namespace tarvilo::test
