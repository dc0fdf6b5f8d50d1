// Runs the built program as a user would, on a private Xvfb display with its own session and accessibility
// buses (tests/support's DesktopHarness), with the real default edition installed beside it by the data
// tool, and times it from outside:
//   - start: from starting the process to the first frame of its first page (the program reports its
//     frames on the steady clock when QT_LOGGING_RULES enables "tarvilo.reader.frames.info"), five starts;
//   - turns: 200 page turns by key presses (through XTEST, as a keyboard's), the program's resident memory
//   before
//     and after them and at its peak, and, from the program's own reports, each turn's time from the key
//     reaching the reader to the first frame of the new pages.
//   - seenTurns: turns back and forth between two spreads already seen (Left, Right, ... through XTEST), the
//     program's processor time per turn from /proc, with the desktop's reduced motion on (a settings portal
//     on the harness's session bus says so), so without the turn's cross-fade; five rounds of 30 turns;
//   - readingMemory: the program's peak resident memory while reading 400 pages (200 spread turns),
//     with the default motion, then with reduced motion (no cross-fade).
// Each of the last two runs, in the same harness, a bare Qt window of the same size that repaints itself
// whole on every key (this executable with --bare-window), on the same keys: its figures stand beside the
// program's.
// Needs TARVILO_QUL_EXPORT and what the harness needs (Xvfb, xdotool, dbus-daemon, the accessibility bus);
// says why it skips otherwise.
//   cmake -B build-release -DCMAKE_BUILD_TYPE=Release -DTARVILO_SANITIZE=OFF -DTARVILO_BENCH=ON
//   cmake --build build-release --target TarviloProgramBenchmark
//   TARVILO_QUL_EXPORT=... build-release/bench/TarviloProgramBenchmark

#include "BenchmarkMain.h"
#include "BenchmarkStatistics.h"
#include "support/DesktopHarness.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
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
#include <optional>
#include <unistd.h>

using namespace tarvilo;
using tarvilo::bench::quantile;

namespace {

/// The program with the default edition installed beside it; empty with the reason in `why` when it cannot
/// be made.
QString installedProgram(QString& why) {
    return test::DesktopHarness::installedProgram(QStringLiteral(TARVILO_BINARY_DIR), true, why);
}

/// The program's reports of its frames and keys, read from its error output as they come.
class FrameReports {
public:
    explicit FrameReports(QProcess& process) : process_(process) {}

    /// Reads what arrived; true when a frame report came with it.
    void read() {
        buffer_ += process_.readAllStandardError();
        qsizetype end = 0;
        while ((end = buffer_.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(buffer_.left(end));
            buffer_.remove(0, end + 1);
            static const QRegularExpression painted(u"pages ([0-9,]+) painted at ([0-9]+)"_qs);
            static const QRegularExpression key(u"turn key at ([0-9]+)"_qs);
            if (const QRegularExpressionMatch match = painted.match(line); match.hasMatch()) {
                frames.push_back(match.captured(2).toLongLong());
            } else if (const QRegularExpressionMatch match = key.match(line); match.hasMatch()) {
                keys.push_back(match.captured(1).toLongLong());
            }
        }
    }

    /// Waits until `count` frames have been reported, or ten seconds pass.
    bool waitForFrames(std::size_t count) {
        QElapsedTimer clock;
        clock.start();
        while (frames.size() < count && clock.elapsed() < 10000) {
            process_.waitForReadyRead(100);
            read();
        }
        return frames.size() >= count;
    }

    std::vector<qint64> frames;
    std::vector<qint64> keys;

private:
    QProcess& process_;
    QByteArray buffer_;
};

qint64 steadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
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

/// A desktop whose program reports its frames, and the installed program in `program`; null, with the
/// benchmark skipped and the reason given, when either cannot be had.
std::unique_ptr<test::DesktopHarness> reportingDesktop(benchmark::State& state, QString& program) {
    if (const std::optional<QString> reason = test::DesktopHarness::unavailableReason()) {
        state.SkipWithError(reason->toStdString().c_str());
        return nullptr;
    }
    QString why;
    program = installedProgram(why);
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

void start(benchmark::State& state) {
    QString program;
    const std::unique_ptr<test::DesktopHarness> harness = reportingDesktop(state, program);
    if (!harness) {
        return;
    }
    test::DesktopHarness& desktop = *harness;
    std::vector<double> samples;
    for (auto _ : state) {
        const qint64 startedAt = steadyMilliseconds();
        if (const testing::AssertionResult started = desktop.start(program); !started) {
            state.SkipWithError(started.message());
            return;
        }
        FrameReports reports(desktop.process());
        const bool painted = reports.waitForFrames(1);
        desktop.stop();
        if (!painted) {
            state.SkipWithError("the program reported no painted page");
            return;
        }
        const double ms = static_cast<double>(reports.frames.front() - startedAt);
        samples.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    state.counters["first_page_median_ms"] = quantile(samples, 0.5);
    state.counters["first_page_max_ms"] = quantile(samples, 1.0);
}
BENCHMARK(start)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void turns(benchmark::State& state) {
    QString program;
    const std::unique_ptr<test::DesktopHarness> harness = reportingDesktop(state, program);
    if (!harness) {
        return;
    }
    test::DesktopHarness& desktop = *harness;
    for (auto _ : state) {
        if (const testing::AssertionResult started = desktop.start(program); !started) {
            state.SkipWithError(started.message());
            return;
        }
        FrameReports reports(desktop.process());
        if (!reports.waitForFrames(1)) {
            desktop.stop();
            state.SkipWithError("the program reported no painted page");
            return;
        }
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
        reports.waitForFrames(static_cast<std::size_t>(turns) + 1);
        const double after = memoryMegabytes(pid, "VmRSS");
        const double peak = memoryMegabytes(pid, "VmHWM");
        desktop.stop();
        std::vector<double> turnMs;
        for (const qint64 key : reports.keys) {
            const auto frame = std::lower_bound(reports.frames.begin(), reports.frames.end(), key);
            if (frame != reports.frames.end()) {
                turnMs.push_back(static_cast<double>(*frame - key));
            }
        }
        state.counters["rss_start_mb"] = before;
        state.counters["rss_after_200_turns_mb"] = after;
        state.counters["rss_peak_mb"] = peak;
        state.counters["turns_painted"] = static_cast<double>(reports.frames.size() - 1);
        state.counters["key_to_frame_median_ms"] = quantile(turnMs, 0.5);
        state.counters["key_to_frame_p95_ms"] = quantile(turnMs, 0.95);
    }
}
BENCHMARK(turns)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The processor time `pid` has used so far, user and system, in milliseconds (of the clock ticks /proc
/// counts in).
double cpuMilliseconds(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return 0;
    }
    // "pid (name) state ...": utime and stime are the 12th and 13th fields after the name.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) {
        return 0;
    }
    const double ticks = fields[11].toDouble() + fields[12].toDouble();
    return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// A window that does nothing but fill itself whole on every key press, as the reference.
class BareWindow : public QWidget {
public:
    BareWindow() {
        setWindowTitle(QStringLiteral("bare window"));
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(QStringLiteral("bare window"));
    }

protected:
    void keyPressEvent(QKeyEvent*) override {
        ++presses_;
        update();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), presses_ % 2 == 0 ? QColor(0xF4, 0xEF, 0xE6) : QColor(0xE6, 0xEF, 0xF4));
    }

private:
    int presses_ = 0;
};

/// The desktop's settings portal, answering only that animations are off: the program then reduces motion.
class ReducedMotionPortal : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() != QLatin1String("Read") && message.member() != QLatin1String("ReadOne")) {
            return false;
        }
        const QList<QVariant> arguments = message.arguments();
        const bool animations = arguments.size() == 2 &&
                                arguments[0].toString() == QLatin1String("org.gnome.desktop.interface") &&
                                arguments[1].toString() == QLatin1String("enable-animations");
        if (!animations) {
            connection.send(message.createErrorReply(u"org.freedesktop.portal.Error.NotFound"_qs, {}));
            return true;
        }
        connection.send(message.createReply(QVariant::fromValue(QDBusVariant(QVariant(false)))));
        return true;
    }
};

/// The bare window on the harness's display, driven; false, with the benchmark skipped, when it does not
/// show.
bool startBareWindow(benchmark::State& state, test::DesktopHarness& desktop) {
    test::DesktopHarness::ProgramId bare = 0;
    const testing::AssertionResult launched = desktop.launch(
        QCoreApplication::applicationFilePath(), {u"--bare-window"_qs}, {}, u"bare window"_qs, &bare);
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

/// Waits until `pid` has used no processor time for a while (its last frame painted, its preparations
/// done), or five seconds pass.
void waitUntilQuiet(qint64 pid) {
    QElapsedTimer clock;
    clock.start();
    double last = cpuMilliseconds(pid);
    int quietReads = 0;
    while (quietReads < 3 && clock.elapsed() < 5000) {
        QThread::msleep(100);
        const double now = cpuMilliseconds(pid);
        quietReads = now == last ? quietReads + 1 : 0;
        last = now;
    }
}

/// The settings portal on the harness's session bus, saying that animations are off, while it lives:
/// programs started meanwhile reduce motion. It answers from a thread of its own, as the program asks it
/// while this thread waits for the program's window.
class ReducedMotion {
public:
    explicit ReducedMotion(test::DesktopHarness& desktop)
        : bus_(QDBusConnection::connectToBus(desktop.environment().value(u"DBUS_SESSION_BUS_ADDRESS"_qs),
                                             u"tarvilo-bench-portal"_qs)) {
        auto* portal = new ReducedMotionPortal;
        portal->moveToThread(&thread_);
        QObject::connect(&thread_, &QThread::finished, portal, &QObject::deleteLater);
        thread_.start();
        on_ = bus_.registerVirtualObject(u"/org/freedesktop/portal/desktop"_qs, portal) &&
              bus_.registerService(u"org.freedesktop.portal.Desktop"_qs);
    }
    ~ReducedMotion() {
        bus_.unregisterService(u"org.freedesktop.portal.Desktop"_qs);
        bus_.unregisterObject(u"/org/freedesktop/portal/desktop"_qs);
        thread_.quit();
        thread_.wait();
        QDBusConnection::disconnectFromBus(u"tarvilo-bench-portal"_qs);
    }
    ReducedMotion(const ReducedMotion&) = delete;
    ReducedMotion& operator=(const ReducedMotion&) = delete;

    bool isOn() const { return on_; }

private:
    QDBusConnection bus_;
    QThread thread_;
    bool on_ = false;
};

void seenTurns(benchmark::State& state) {
    QString program;
    const std::unique_ptr<test::DesktopHarness> harness = reportingDesktop(state, program);
    if (!harness) {
        return;
    }
    test::DesktopHarness& desktop = *harness;
    const ReducedMotion reducedMotion(desktop);
    if (!reducedMotion.isOn()) {
        state.SkipWithError("the settings portal could not be put on the harness's bus");
        return;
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
        waitUntilQuiet(pid);
        for (int round = 0; round < rounds; ++round) {
            const double before = cpuMilliseconds(pid);
            if (!pressAll(state, desktop, backAndForth)) {
                return false;
            }
            waitUntilQuiet(pid);
            perTurn.push_back((cpuMilliseconds(pid) - before) / turns);
        }
        return true;
    };
    for (auto _ : state) {
        std::vector<double> reader;
        std::vector<double> bare;
        if (const testing::AssertionResult started = desktop.start(program); !started) {
            state.SkipWithError(started.message());
            return;
        }
        FrameReports reports(desktop.process());
        if (!reports.waitForFrames(1)) {
            desktop.stop();
            state.SkipWithError("the program reported no painted page");
            return;
        }
        waitUntilQuiet(desktop.process().processId());
        if (!measure(desktop.process().processId(), reader)) {
            return;
        }
        desktop.stop();
        if (!startBareWindow(state, desktop)) {
            return;
        }
        const qint64 barePid = desktop.processId(desktop.driven());
        waitUntilQuiet(barePid);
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
BENCHMARK(seenTurns)->Unit(benchmark::kMillisecond)->Iterations(1);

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
        if (const testing::AssertionResult started = desktop.start(program); !started) {
            state.SkipWithError(started.message());
            return 0;
        }
        FrameReports reports(desktop.process());
        if (!reports.waitForFrames(1)) {
            desktop.stop();
            state.SkipWithError("the program reported no painted page");
            return 0;
        }
        const qint64 pid = desktop.process().processId();
        if (!pressAll(state, desktop, forward)) {
            return 0;
        }
        reports.waitForFrames(forward.size() + 1);
        waitUntilQuiet(pid);
        const double peak = memoryMegabytes(pid, "VmHWM");
        state.counters["pages_painted"] = static_cast<double>(reports.frames.size() - 1);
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
        waitUntilQuiet(barePid);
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
    if (argc == 2 && QByteArray(argv[1]) == "--bare-window") {
        QApplication application(argc, argv);
        BareWindow window;
        window.resize(1280, 800);
        window.show();
        return QApplication::exec();
    }
    return tarvilo::bench::runBenchmarks<QCoreApplication>(argc, argv);
}
