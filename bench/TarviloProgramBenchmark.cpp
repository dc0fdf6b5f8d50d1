// Runs the built program as a user would, on a private Xvfb display with its own session and accessibility
// buses (tests/support's DesktopHarness), with the real default edition installed beside it by the data
// tool, and times it from outside, beside a reference measured in the same run: a bare Qt window (this
// executable started with --bare-window) on the same display that repaints itself whole on every key and
// reports its frames as the program does.
//
// The program reports, in milliseconds of the steady clock, each page-turn key with the time the window
// system stamped on it (the X server's clock is the same monotonic clock) and, once they have gone to the
// window system, the first frame that shows newly displayed pages and the first that shows at least half of
// them (QT_LOGGING_RULES "tarvilo.reader.frames.info=true"). The bare window reports its keys and frames the
// same way.
//   - start: from starting the process to the first frame of its first page on screen, five starts, beside
//     the bare window's start to its first frame;
//   - turnCost: page turns by key presses (through XTEST, as a keyboard's), each one at a reader's pace: the
//     key, its frames, then until the process has used no CPU for a while. For each turn: the process's CPU
//     time (its CPU-time clock, the figure /proc/<pid>/stat gives in clock ticks, to the nanosecond), the
//     time from the key to the first changed frame and to the frame where the new page is at least half
//     shown, and the wall time until the process was done with the turn; the bare window gets the same
//     keys in the same run, in rounds taken in turn. With and without motion (reduced motion comes from a
//     settings portal on the harness's bus), onto unseen pages (forward, from the first page) and between two
//     spreads already seen (back and forth, a few spreads in). The counters give medians and 95th
//     percentiles, the mean CPU per turn (and the mean from /proc/<pid>/stat), and the program's figures over
//     the bare window's;
//   - readingPaceTurnCost: the same figures for turns forward onto unseen pages at a reader's pace, a key
//     every 2.7 seconds (past the delay after which the read position is kept and the last-read ribbon moves
//     onto the spread shown), each key's CPU taking in all the process does until the next one, beside the
//     bare window on the same keys at the same pace;
//   - turns: 200 page turns in batches of twenty, the program's resident memory before and after them and at
//     its peak, and each turn's time from its key to its first changed frame.
//   - seenTurns: turns back and forth between two spreads already seen (Left, Right, ... through XTEST), the
//     program's processor time per turn from /proc, with the desktop's reduced motion on (so without the
//     turn's cross-fade), then with the default motion; five rounds of 30 turns, beside the bare window on
//     the same keys;
//   - readingMemory: the program's peak resident memory while reading 400 pages (200 spread turns), with
//     the default motion, then with reduced motion (no cross-fade), beside the bare window's on the same
//     keys.
// Needs TARVILO_QUL_EXPORT and what the harness needs (Xvfb, xdotool, dbus-daemon, the accessibility bus);
// says why it skips otherwise. The machine's load average when a benchmark starts is among its counters.
//   cmake -B build-release -DCMAKE_BUILD_TYPE=Release -DTARVILO_SANITIZE=OFF -DTARVILO_BENCH=ON
//   cmake --build build-release --target TarviloProgramBenchmark
//   TARVILO_QUL_EXPORT=... build-release/bench/TarviloProgramBenchmark
// TARVILO_BENCH_PROGRAM_BUILD=<build folder> measures the program (and data tool) built there instead.

#include "BenchmarkMain.h"
#include "BenchmarkStatistics.h"
#include "platform/PortalMotionPreference.h"
#include "support/DesktopHarness.h"
#include "support/FakeSettingsPortal.h"

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <numeric>
#include <optional>
#include <unistd.h>

using namespace tarvilo;
using tarvilo::bench::quantile;

namespace {

constexpr const char* bareWindowArgument = "--bare-window";
/// After the bare window's size: it reports its keys and frames.
constexpr const char* reportFramesArgument = "--report-frames";

qint64 steadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The reference.

/// A window that fills itself with another colour on every key press and reports, as the program does, each
/// key with the window system's time stamp and each frame once it has gone to the window system (when it
/// `reports`).
class BareWindow : public QWidget {
public:
    explicit BareWindow(bool reports) : reports_(reports) {
        setWindowTitle(QStringLiteral("bare window"));
        setAccessibleName(QStringLiteral("bare window"));
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (reports_) {
            std::fprintf(stderr, "key pressed at %llu reached the window at %lld\n",
                         static_cast<unsigned long long>(event->timestamp()), steadyMilliseconds());
        }
        ++presses_;
        update();
    }

    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), presses_ % 2 == 0 ? QColor(0xf4, 0xee, 0xe1) : QColor(0x2d, 0x2a, 0x25));
        if (reports_) {
            // The backing store flushes the frame once the paint is done.
            QMetaObject::invokeMethod(
                this, [] { std::fprintf(stderr, "frame at %lld\n", steadyMilliseconds()); }, Qt::QueuedConnection);
        }
    }

private:
    const bool reports_;
    int presses_ = 0;
};

int runBareWindow(int argc, char** argv, const QSize& size, bool reports) {
    QApplication application(argc, argv);
    BareWindow window(reports);
    window.resize(size);
    window.show();
    return application.exec();
}

// Reading the processes.

/// A key as a process reported it: stamped by the window system, and when it reached the process.
struct KeyReport {
    qint64 pressed = 0;
    qint64 received = 0;

    /// The X server stamps its events on the monotonic clock, in milliseconds: the stamp reads on the
    /// steady clock, a little before the receipt.
    bool isStamped() const { return pressed <= received && received - pressed < 10000; }
    /// When the key was pressed: its stamp, or its receipt should the stamp not read on the steady clock.
    qint64 at() const { return isStamped() ? pressed : received; }
};

/// The reports of a process (the program's or the bare window's), read from its error output as they come.
class Reports {
public:
    explicit Reports(QProcess& process) : process_(process) {}

    void read() {
        buffer_ += process_.readAllStandardError();
        qsizetype end = 0;
        while ((end = buffer_.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(buffer_.left(end));
            if (qEnvironmentVariableIsSet("TARVILO_BENCH_ECHO")) {
                std::fprintf(stdout, "%s\n", qPrintable(line));
            }
            buffer_.remove(0, end + 1);
            lastLines_.append(line);
            if (lastLines_.size() > 20) {
                lastLines_.removeFirst();
            }
            static const QRegularExpression key(u"key pressed at ([0-9]+) reached the \\w+ at ([0-9]+)"_qs);
            static const QRegularExpression pages(u"pages [0-9,]+ (first|half) shown at ([0-9]+)"_qs);
            static const QRegularExpression frame(u"^frame at ([0-9]+)"_qs);
            if (const QRegularExpressionMatch match = key.match(line); match.hasMatch()) {
                keys.push_back({match.captured(1).toLongLong(), match.captured(2).toLongLong()});
            } else if (const QRegularExpressionMatch match = pages.match(line); match.hasMatch()) {
                (match.captured(1) == u"first"_qs ? firstShown : halfShown)
                    .push_back(match.captured(2).toLongLong());
            } else if (const QRegularExpressionMatch match = frame.match(line); match.hasMatch()) {
                // The bare window shows all of its new frame at once.
                firstShown.push_back(match.captured(1).toLongLong());
                halfShown.push_back(match.captured(1).toLongLong());
            }
        }
    }

    /// Reads until `done` holds or `timeoutMs` pass; whether it holds.
    bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
        const QDeadlineTimer deadline(timeoutMs);
        read();
        while (!done() && !deadline.hasExpired()) {
            process_.waitForReadyRead(20);
            read();
        }
        return done();
    }

    /// The last lines of output, for a failure's message.
    QString tail() const { return lastLines_.join(u'\n'); }

    std::vector<KeyReport> keys;
    std::vector<qint64> firstShown;
    std::vector<qint64> halfShown;

private:
    QProcess& process_;
    QByteArray buffer_;
    QStringList lastLines_;
};

/// The CPU time `pid` has used so far, in milliseconds: its CPU-time clock, all of its threads, those that
/// have ended included. None when it cannot be read.
std::optional<double> cpuMilliseconds(qint64 pid) {
    clockid_t clock = 0;
    timespec time{};
    if (clock_getcpuclockid(static_cast<pid_t>(pid), &clock) != 0 || clock_gettime(clock, &time) != 0) {
        return std::nullopt;
    }
    return static_cast<double>(time.tv_sec) * 1000 + static_cast<double>(time.tv_nsec) / 1e6;
}

/// User and system time of `pid` from /proc/<pid>/stat, in milliseconds (clock ticks of 10 ms).
double procStatMilliseconds(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QByteArray line = stat.readAll();
    // The fields after the command's closing parenthesis: state is the third field; utime and stime are
    // the 14th and 15th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) {
        return 0;
    }
    const double ticks = fields[11].toDouble() + fields[12].toDouble();
    return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// Waits until `pid` has used no CPU for `quietMs`; when it last did (steady clock), or none at the
/// deadline.
std::optional<qint64> waitUntilIdle(qint64 pid, int quietMs = 80, int timeoutMs = 10000) {
    const QDeadlineTimer deadline(timeoutMs);
    std::optional<double> last = cpuMilliseconds(pid);
    qint64 activeAt = steadyMilliseconds();
    while (!deadline.hasExpired()) {
        QThread::msleep(5);
        const std::optional<double> now = cpuMilliseconds(pid);
        if (!now) {
            return std::nullopt;
        }
        if (*now - *last > 0.05) {
            activeAt = steadyMilliseconds();
            last = now;
        } else if (steadyMilliseconds() - activeAt >= quietMs) {
            return activeAt;
        }
    }
    return std::nullopt;
}

/// The resident memory of `pid` in megabytes: now ("VmRSS") or at its peak ("VmHWM").
double memoryMegabytes(qint64 pid, const char* field) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix)) {
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble() / 1024;
        }
    }
    return 0;
}

double loadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').value(0).toDouble() : 0;
}

// The desktop.

/// A desktop whose program reports its frames, and the installed program in `program`; null, with the
/// benchmark skipped and the reason given, when either cannot be had.
std::unique_ptr<test::DesktopHarness> reportingDesktop(benchmark::State& state, QString& program) {
    if (const std::optional<QString> reason = test::DesktopHarness::unavailableReason()) {
        state.SkipWithError(reason->toStdString().c_str());
        return nullptr;
    }
    QString why;
    // TARVILO_BENCH_PROGRAM_BUILD names another build folder to take the program from, so that two builds
    // can be measured by the same benchmark.
    const QString build =
        qEnvironmentVariable("TARVILO_BENCH_PROGRAM_BUILD", QStringLiteral(TARVILO_BINARY_DIR));
    program = test::DesktopHarness::installedProgram(build, true, why);
    if (program.isEmpty()) {
        state.SkipWithError(why.toStdString().c_str());
        return nullptr;
    }
    test::DesktopHarness::Options options;
    options.environment.insert(u"QT_LOGGING_RULES"_qs, u"tarvilo.reader.frames.info=true"_qs);
    options.readsErrorOutput = true;
    auto desktop = std::make_unique<test::DesktopHarness>(options);
    if (!desktop->error().isEmpty()) {
        state.SkipWithError(("no desktop: " + desktop->error().toStdString()).c_str());
        return nullptr;
    }
    return desktop;
}

/// The desktop's settings portal on the harness's session bus, saying that animations are off, while it
/// lives: programs started meanwhile reduce motion.
class ReducedMotion {
public:
    explicit ReducedMotion(test::DesktopHarness& desktop)
        : portal_(desktop.environment().value(u"DBUS_SESSION_BUS_ADDRESS"_qs),
                  test::FakeSettingsPortal::Values{{{QString::fromLatin1(PortalMotionPreference::settingsNamespace),
                                                     QString::fromLatin1(PortalMotionPreference::key)},
                                                    QVariant(false)}}) {}

    bool isOn() const { return portal_.error().isEmpty(); }
    /// Why the portal is not on the bus.
    const QString& error() const { return portal_.error(); }

private:
    test::FakeSettingsPortal portal_;
};

/// Runs xdotool on the desktop's display; whether it succeeded. Its output goes to `output` when given.
bool xdotool(const test::DesktopHarness& desktop, const QStringList& arguments, QByteArray* output = nullptr) {
    QProcess tool;
    tool.setProcessEnvironment(desktop.environment());
    tool.start(u"xdotool"_qs, arguments);
    if (!tool.waitForFinished(10000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        return false;
    }
    if (output) {
        *output = tool.readAllStandardOutput();
    }
    return true;
}

/// The size of an X window.
QSize windowSize(const test::DesktopHarness& desktop, const QString& window) {
    QByteArray output;
    if (!xdotool(desktop, {u"getwindowgeometry"_qs, window}, &output)) {
        return {};
    }
    static const QRegularExpression geometry(u"Geometry: ([0-9]+)x([0-9]+)"_qs);
    const QRegularExpressionMatch match = geometry.match(QString::fromUtf8(output));
    return match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
}

/// The bare window, started on the desktop's display; check `error` afterwards.
struct BareWindowProcess {
    BareWindowProcess(const test::DesktopHarness& desktop, const QSize& size) {
        process.setProcessEnvironment(desktop.environment());
        process.setProcessChannelMode(QProcess::SeparateChannels);
        startedAt = steadyMilliseconds();
        process.start(QCoreApplication::applicationFilePath(),
                      {QString::fromLatin1(bareWindowArgument),
                       QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
                       QString::fromLatin1(reportFramesArgument)});
        if (!process.waitForStarted(10000)) {
            error = u"the bare window did not start"_qs;
            return;
        }
        if (!reports.waitUntil([this] { return !reports.firstShown.empty(); })) {
            error = u"the bare window reported no frame"_qs;
            return;
        }
        QByteArray output;
        const QString pid = QString::number(process.processId());
        const QDeadlineTimer deadline(10000);
        while (window.isEmpty() && !deadline.hasExpired()) {
            if (xdotool(desktop, {u"search"_qs, u"--onlyvisible"_qs, u"--pid"_qs, pid}, &output)) {
                window = QString::fromLatin1(output.trimmed().split('\n').value(0));
            }
        }
        if (window.isEmpty()) {
            error = u"the bare window shows no X window"_qs;
        }
    }

    ~BareWindowProcess() {
        process.kill();
        process.waitForFinished(5000);
    }

    QProcess process;
    Reports reports{process};
    qint64 startedAt = 0;
    QString window;
    QString error;
};

// Turns.

/// One process the keys go to, and what its turns measured.
struct Turner {
    Turner(QString window, qint64 pid, Reports& reports) : window(std::move(window)), pid(pid), reports(&reports) {}

    QString window;
    qint64 pid = 0;
    Reports* reports = nullptr;

    std::vector<double> cpuMs;
    /// At a reading pace: the CPU from the key until the process first came to rest (the rest of `cpuMs` is
    /// what it did later in the key's interval).
    std::vector<double> settleCpuMs;
    std::vector<double> firstFrameMs;
    std::vector<double> halfShownMs;
    std::vector<double> busyMs;
    /// Keys whose window-system time stamp did not read on the steady clock (their receipt was used).
    int unstampedKeys = 0;
};

/// Gives `turner`'s window the input focus, above the other windows.
bool focus(const test::DesktopHarness& desktop, const Turner& turner) {
    return xdotool(desktop, {u"windowraise"_qs, turner.window, u"windowfocus"_qs, u"--sync"_qs, turner.window});
}

/// Presses `key` for `turner` and waits for the turn to be over: the half-shown frame, then no CPU for a
/// while; with a `paceMs`, also until that long after the key, then no CPU for a while again (what the
/// process does at a reader's pace, such as keeping the read position, counts with the key). A measured
/// turn adds its figures. Empty when it went well, else what went wrong.
QString turn(const test::DesktopHarness& desktop, Turner& turner, const QString& key, bool measured,
             int paceMs = 0) {
    Reports& reports = *turner.reports;
    reports.read();
    const std::size_t keysBefore = reports.keys.size();
    const std::size_t halfBefore = reports.halfShown.size();
    const std::optional<double> cpuBefore = cpuMilliseconds(turner.pid);
    if (!cpuBefore || !xdotool(desktop, {u"key"_qs, key})) {
        return u"the key could not be sent"_qs;
    }
    if (!reports.waitUntil(
            [&] { return reports.keys.size() > keysBefore && reports.halfShown.size() > halfBefore; })) {
        return u"no frame came after the key "_qs + key;
    }
    const std::optional<qint64> idleAt = waitUntilIdle(turner.pid);
    const std::optional<double> cpuSettled = cpuMilliseconds(turner.pid);
    std::optional<double> cpuAfter = cpuSettled;
    if (idleAt && cpuSettled && paceMs > 0) {
        reports.read();
        const qint64 until = reports.keys[keysBefore].at() + paceMs;
        if (const qint64 left = until - steadyMilliseconds(); left > 0) {
            QThread::msleep(static_cast<unsigned long>(left));
        }
        cpuAfter = waitUntilIdle(turner.pid) ? cpuMilliseconds(turner.pid) : std::nullopt;
    }
    reports.read();
    if (!idleAt || !cpuAfter) {
        return u"the process did not come to rest after the key "_qs + key;
    }
    if (!measured) {
        return {};
    }
    const KeyReport& pressed = reports.keys[keysBefore];
    turner.settleCpuMs.push_back(*cpuSettled - *cpuBefore);
    const qint64 keyAt = pressed.at();
    if (!pressed.isStamped()) {
        ++turner.unstampedKeys;
    }
    const auto after = [&](const std::vector<qint64>& frames) {
        const auto frame = std::lower_bound(frames.begin(), frames.end(), pressed.received);
        return frame != frames.end() ? static_cast<double>(*frame - keyAt) : 0.0;
    };
    turner.cpuMs.push_back(*cpuAfter - *cpuBefore);
    turner.firstFrameMs.push_back(after(reports.firstShown));
    turner.halfShownMs.push_back(after(reports.halfShown));
    turner.busyMs.push_back(static_cast<double>(std::max(*idleAt, pressed.received) - keyAt));
    return {};
}

double mean(const std::vector<double>& samples) {
    return samples.empty() ? 0 : std::accumulate(samples.begin(), samples.end(), 0.0) / samples.size();
}

void start(benchmark::State& state) {
    QString program;
    const std::unique_ptr<test::DesktopHarness> harness = reportingDesktop(state, program);
    if (!harness) {
        return;
    }
    test::DesktopHarness& desktop = *harness;
    state.counters["loadavg"] = loadAverage();
    std::vector<double> samples;
    std::vector<double> bareSamples;
    QSize size;
    for (auto _ : state) {
        const qint64 startedAt = steadyMilliseconds();
        if (const testing::AssertionResult started = desktop.start(program); !started) {
            state.SkipWithError(started.message());
            return;
        }
        Reports reports(desktop.process());
        const bool painted = reports.waitUntil([&] { return !reports.halfShown.empty(); });
        if (size.isEmpty() && !desktop.windows().empty()) {
            size = windowSize(desktop, desktop.windows().front());
        }
        desktop.stop();
        if (!painted) {
            state.SkipWithError("the program reported no page on screen");
            return;
        }
        const double ms = static_cast<double>(reports.halfShown.front() - startedAt);
        samples.push_back(ms);
        state.SetIterationTime(ms / 1000);

        const BareWindowProcess bare(desktop, size.isEmpty() ? QSize(1280, 800) : size);
        if (!bare.error.isEmpty()) {
            state.SkipWithError(bare.error.toStdString().c_str());
            return;
        }
        bareSamples.push_back(static_cast<double>(bare.reports.firstShown.front() - bare.startedAt));
    }
    state.counters["first_page_median_ms"] = quantile(samples, 0.5);
    state.counters["first_page_max_ms"] = quantile(samples, 1.0);
    state.counters["bare_first_frame_median_ms"] = quantile(bareSamples, 0.5);
    state.counters["bare_first_frame_max_ms"] = quantile(bareSamples, 1.0);
}
BENCHMARK(start)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

/// How `turnCost` and `readingPaceTurnCost` turn the pages.
struct TurnPlan {
    bool reducedMotion = false;
    bool seen = false;
    /// The time from one key to the next at least; 0: the next key once a turn has come to rest.
    int paceMs = 0;
    int warmUpTurns = 5;
    int rounds = 3;
    int turnsPerRound = 10;
};

/// Turns the pages as `plan` says in the program and in the bare window, and reports their figures.
void measureTurns(benchmark::State& state, const TurnPlan& plan) {
    const bool reducedMotion = plan.reducedMotion;
    const bool seen = plan.seen;
    QString program;
    const std::unique_ptr<test::DesktopHarness> harness = reportingDesktop(state, program);
    if (!harness) {
        return;
    }
    test::DesktopHarness& desktop = *harness;
    std::optional<ReducedMotion> portal;
    if (reducedMotion) {
        portal.emplace(desktop);
        if (!portal->isOn()) {
            state.SkipWithError(portal->error().toStdString().c_str());
            return;
        }
    }
    const int warmUpTurns = plan.warmUpTurns;
    const int rounds = plan.rounds;
    const int turnsPerRound = plan.turnsPerRound;
    const auto keyOf = [seen](int index) {
        // Unseen: forward, from the first page on. Seen: forward four times (past the first surah), then back
        // and forth between the last two spreads.
        return !seen || index < 4 || (index - 4) % 2 == 1 ? u"Left"_qs : u"Right"_qs;
    };
    for (auto _ : state) {
        state.counters["loadavg"] = loadAverage();
        if (const testing::AssertionResult started = desktop.start(program); !started) {
            state.SkipWithError(started.message());
            return;
        }
        Reports programReports(desktop.process());
        if (!programReports.waitUntil([&] { return !programReports.halfShown.empty(); }) ||
            desktop.windows().empty()) {
            desktop.stop();
            state.SkipWithError(
                ("the program reported no page on screen; it said:\n" + programReports.tail()).toStdString().c_str());
            return;
        }
        Turner reader(desktop.windows().front(), desktop.process().processId(), programReports);
        BareWindowProcess bare(desktop, windowSize(desktop, reader.window));
        if (!bare.error.isEmpty()) {
            desktop.stop();
            state.SkipWithError(bare.error.toStdString().c_str());
            return;
        }
        Turner reference(bare.window, bare.process.processId(), bare.reports);
        QString failure;
        for (Turner* turner : {&reader, &reference}) {
            if (!waitUntilIdle(turner->pid) || !focus(desktop, *turner)) {
                failure = u"a window could not take the keys"_qs;
            }
            for (int warm = 0; warm < warmUpTurns && failure.isEmpty(); ++warm) {
                failure = turn(desktop, *turner, keyOf(warm), false, plan.paceMs);
            }
        }
        const double procBefore = procStatMilliseconds(reader.pid);
        int index = warmUpTurns;
        for (int round = 0; round < rounds && failure.isEmpty(); ++round) {
            for (Turner* turner : {&reader, &reference}) {
                if (!focus(desktop, *turner)) {
                    failure = u"a window could not take the keys"_qs;
                }
                for (int key = 0; key < turnsPerRound && failure.isEmpty(); ++key) {
                    failure = turn(desktop, *turner, keyOf(index + key), true, plan.paceMs);
                }
            }
            index += turnsPerRound;
        }
        const double procCpu = procStatMilliseconds(reader.pid) - procBefore;
        desktop.stop();
        if (!failure.isEmpty()) {
            state.SkipWithError(failure.toStdString().c_str());
            return;
        }
        const double turns = static_cast<double>(reader.cpuMs.size());
        state.counters["cpu_mean_ms"] = mean(reader.cpuMs);
        state.counters["cpu_median_ms"] = quantile(reader.cpuMs, 0.5);
        state.counters["cpu_p95_ms"] = quantile(reader.cpuMs, 0.95);
        state.counters["cpu_proc_stat_mean_ms"] = turns > 0 ? procCpu / turns : 0;
        state.counters["bare_cpu_mean_ms"] = mean(reference.cpuMs);
        state.counters["bare_cpu_median_ms"] = quantile(reference.cpuMs, 0.5);
        state.counters["bare_cpu_p95_ms"] = quantile(reference.cpuMs, 0.95);
        state.counters["cpu_x_bare"] = mean(reader.cpuMs) / std::max(mean(reference.cpuMs), 1e-6);
        state.counters["busy_wall_median_ms"] = quantile(reader.busyMs, 0.5);
        state.counters["bare_busy_wall_median_ms"] = quantile(reference.busyMs, 0.5);
        state.counters["first_frame_median_ms"] = quantile(reader.firstFrameMs, 0.5);
        state.counters["first_frame_p95_ms"] = quantile(reader.firstFrameMs, 0.95);
        state.counters["half_shown_median_ms"] = quantile(reader.halfShownMs, 0.5);
        state.counters["half_shown_p95_ms"] = quantile(reader.halfShownMs, 0.95);
        state.counters["bare_frame_median_ms"] = quantile(reference.firstFrameMs, 0.5);
        state.counters["bare_frame_p95_ms"] = quantile(reference.firstFrameMs, 0.95);
        state.counters["first_frame_p95_x_bare"] =
            quantile(reader.firstFrameMs, 0.95) / std::max(quantile(reference.firstFrameMs, 0.95), 1.0);
        state.counters["unstamped_keys"] = reader.unstampedKeys + reference.unstampedKeys;
        if (plan.paceMs > 0) {
            state.counters["pace_ms"] = plan.paceMs;
            state.counters["cpu_settle_median_ms"] = quantile(reader.settleCpuMs, 0.5);
            state.counters["bare_cpu_settle_median_ms"] = quantile(reference.settleCpuMs, 0.5);
        }
    }
}

/// Turns with (argument 0: 0) or without (1) motion, onto unseen pages (argument 1: 0) or between two
/// spreads already seen (1), in the program and in the bare window, each key once the last turn has come
/// to rest.
void turnCost(benchmark::State& state) {
    measureTurns(state, TurnPlan{.reducedMotion = state.range(0) != 0, .seen = state.range(1) != 0});
}
BENCHMARK(turnCost)
    ->ArgNames({"reduced_motion", "seen"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

/// Turns forward onto unseen pages at a reader's pace, with (argument 0: 0) or without (1) motion: a key
/// every `paceMs`, past the delay after which the program keeps the read position (and moves the last-read
/// ribbon onto the spread shown), so each key's figures take in what the program does until the next one.
void readingPaceTurnCost(benchmark::State& state) {
    constexpr int paceMs = 2700;
    measureTurns(state, TurnPlan{.reducedMotion = state.range(0) != 0,
                                 .paceMs = paceMs,
                                 .warmUpTurns = 1,
                                 .rounds = 2,
                                 .turnsPerRound = 4});
}
BENCHMARK(readingPaceTurnCost)
    ->ArgName("reduced_motion")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

/// Starts the program and waits for its first page on screen; skips the benchmark and answers none when
/// either fails.
std::unique_ptr<Reports> startReading(benchmark::State& state, test::DesktopHarness& desktop,
                                      const QString& program) {
    if (const testing::AssertionResult started = desktop.start(program); !started) {
        state.SkipWithError(started.message());
        return nullptr;
    }
    auto reports = std::make_unique<Reports>(desktop.process());
    if (!reports->waitUntil([&] { return !reports->firstShown.empty(); })) {
        desktop.stop();
        state.SkipWithError("the program reported no page on screen");
        return nullptr;
    }
    return reports;
}

void turns(benchmark::State& state) {
    QString program;
    const std::unique_ptr<test::DesktopHarness> harness = reportingDesktop(state, program);
    if (!harness) {
        return;
    }
    test::DesktopHarness& desktop = *harness;
    state.counters["loadavg"] = loadAverage();
    for (auto _ : state) {
        const std::unique_ptr<Reports> started = startReading(state, desktop, program);
        if (!started) {
            return;
        }
        Reports& reports = *started;
        const qint64 pid = desktop.process().processId();
        const double before = memoryMegabytes(pid, "VmRSS");
        // Twenty keys at a time, a reader's pace within each run.
        constexpr int turns = 200;
        for (int batch = 0; batch < turns / 20; ++batch) {
            if (const testing::AssertionResult pressed = desktop.press(QStringList(20, u"Left"_qs));
                !pressed) {
                desktop.stop();
                state.SkipWithError(pressed.message());
                return;
            }
            reports.read();
        }
        reports.waitUntil([&] { return reports.firstShown.size() >= static_cast<std::size_t>(turns) + 1; });
        const double after = memoryMegabytes(pid, "VmRSS");
        const double peak = memoryMegabytes(pid, "VmHWM");
        desktop.stop();
        std::vector<double> turnMs;
        for (const KeyReport& key : reports.keys) {
            const auto frame = std::lower_bound(reports.firstShown.begin(), reports.firstShown.end(), key.received);
            if (frame != reports.firstShown.end()) {
                turnMs.push_back(static_cast<double>(*frame - key.at()));
            }
        }
        state.counters["rss_start_mb"] = before;
        state.counters["rss_after_200_turns_mb"] = after;
        state.counters["rss_peak_mb"] = peak;
        state.counters["turns_painted"] = static_cast<double>(reports.firstShown.size() - 1);
        state.counters["key_to_frame_median_ms"] = quantile(turnMs, 0.5);
        state.counters["key_to_frame_p95_ms"] = quantile(turnMs, 0.95);
    }
}
BENCHMARK(turns)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The bare window on the harness's display, driven; false, with the benchmark skipped, when it does not
/// show.
bool startBareWindow(benchmark::State& state, test::DesktopHarness& desktop) {
    test::DesktopHarness::ProgramId bare = 0;
    const testing::AssertionResult launched = desktop.launch(
        QCoreApplication::applicationFilePath(), {QString::fromLatin1(bareWindowArgument), u"1280x800"_qs}, {},
        u"bare window"_qs, &bare);
    if (!launched) {
        state.SkipWithError(launched.message());
        return false;
    }
    desktop.drive(bare);
    return true;
}

/// Sends `keys` to the driven program in runs of twenty; false, with the benchmark skipped, when they do not
/// go.
bool pressAll(benchmark::State& state, test::DesktopHarness& desktop, const QStringList& keys) {
    for (qsizetype at = 0; at < keys.size(); at += 20) {
        if (const testing::AssertionResult pressed = desktop.press(keys.mid(at, 20)); !pressed) {
            state.SkipWithError(pressed.message());
            return false;
        }
    }
    return true;
}

void seenTurns(benchmark::State& state) {
    QString program;
    const std::unique_ptr<test::DesktopHarness> harness = reportingDesktop(state, program);
    if (!harness) {
        return;
    }
    test::DesktopHarness& desktop = *harness;
    // With the desktop's reduced motion, or with the default motion (each turn's cross-fade).
    const bool reduced = state.range(0) != 0;
    std::optional<ReducedMotion> reducedMotion;
    if (reduced) {
        reducedMotion.emplace(desktop);
        if (!reducedMotion->isOn()) {
            state.SkipWithError("the settings portal could not be put on the harness's bus");
            return;
        }
    }
    constexpr int rounds = 5;
    constexpr int turns = 30;
    QStringList backAndForth;
    for (int turn = 0; turn < turns; ++turn) {
        backAndForth.append(turn % 2 == 0 ? u"Left"_qs : u"Right"_qs);
    }
    // Processor time per turn of `pid` over each round, the spreads seen before the first.
    const auto measure = [&](qint64 pid, std::vector<double>& perTurn) {
        if (!pressAll(state, desktop, {u"Left"_qs, u"Right"_qs})) {
            return false;
        }
        waitUntilIdle(pid);
        for (int round = 0; round < rounds; ++round) {
            const double before = procStatMilliseconds(pid);
            if (!pressAll(state, desktop, backAndForth)) {
                return false;
            }
            waitUntilIdle(pid);
            perTurn.push_back((procStatMilliseconds(pid) - before) / turns);
        }
        return true;
    };
    for (auto _ : state) {
        std::vector<double> reader;
        std::vector<double> bare;
        if (!startReading(state, desktop, program)) {
            return;
        }
        waitUntilIdle(desktop.process().processId());
        if (!measure(desktop.process().processId(), reader)) {
            return;
        }
        desktop.stop();
        if (!startBareWindow(state, desktop)) {
            return;
        }
        const qint64 barePid = desktop.processId(desktop.driven());
        waitUntilIdle(barePid);
        if (!measure(barePid, bare)) {
            return;
        }
        const double readerMedian = quantile(reader, 0.5);
        const double bareMedian = quantile(bare, 0.5);
        state.counters["cpu_per_turn_median_ms"] = readerMedian;
        state.counters["cpu_per_turn_p95_ms"] = quantile(reader, 0.95);
        state.counters["bare_cpu_per_turn_median_ms"] = bareMedian;
        state.counters["bare_cpu_per_turn_p95_ms"] = quantile(bare, 0.95);
        state.counters["per_bare"] = bareMedian > 0 ? readerMedian / bareMedian : 0;
    }
}
BENCHMARK(seenTurns)->ArgName("reducedMotion")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

void readingMemory(benchmark::State& state) {
    QString program;
    const std::unique_ptr<test::DesktopHarness> harness = reportingDesktop(state, program);
    if (!harness) {
        return;
    }
    test::DesktopHarness& desktop = *harness;
    // 200 turns of a two-page spread: 400 pages.
    const QStringList forward(200, u"Left"_qs);
    // The program's peak resident memory over the 400 pages; 0, with the benchmark skipped, when it fails.
    const auto readAll = [&]() -> double {
        const std::unique_ptr<Reports> started = startReading(state, desktop, program);
        if (!started) {
            return 0;
        }
        Reports& reports = *started;
        const qint64 pid = desktop.process().processId();
        if (!pressAll(state, desktop, forward)) {
            return 0;
        }
        reports.waitUntil([&] { return reports.firstShown.size() >= static_cast<std::size_t>(forward.size()) + 1; });
        waitUntilIdle(pid);
        const double peak = memoryMegabytes(pid, "VmHWM");
        state.counters["pages_painted"] = static_cast<double>(reports.firstShown.size() - 1);
        desktop.stop();
        return peak;
    };
    for (auto _ : state) {
        const double peak = readAll();
        if (peak == 0) {
            return;
        }
        double reducedPeak = 0;
        {
            const ReducedMotion reducedMotion(desktop);
            reducedPeak = reducedMotion.isOn() ? readAll() : 0;
        }
        if (!startBareWindow(state, desktop)) {
            return;
        }
        const qint64 barePid = desktop.processId(desktop.driven());
        if (!pressAll(state, desktop, forward)) {
            return;
        }
        waitUntilIdle(barePid);
        const double barePeak = memoryMegabytes(barePid, "VmHWM");
        state.counters["rss_peak_mb"] = peak;
        state.counters["rss_peak_reduced_motion_mb"] = reducedPeak;
        state.counters["bare_rss_peak_mb"] = barePeak;
        state.counters["peak_per_bare"] = barePeak > 0 ? peak / barePeak : 0;
        state.counters["reduced_motion_peak_per_bare"] = barePeak > 0 ? reducedPeak / barePeak : 0;
    }
}
BENCHMARK(readingMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && qstrcmp(argv[1], bareWindowArgument) == 0) {
        const QStringList size = QString::fromLatin1(argv[2]).split(u'x');
        return runBareWindow(argc, argv, QSize(size.value(0).toInt(), size.value(1).toInt()),
                             argc >= 4 && qstrcmp(argv[3], reportFramesArgument) == 0);
    }
    return tarvilo::bench::runBenchmarks<QCoreApplication>(argc, argv);
}
