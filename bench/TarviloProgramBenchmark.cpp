// Runs the built program as a user would, on a private Xvfb display with its own session and accessibility
// buses (tests/support's DesktopHarness), with the real default edition installed beside it by the data
// tool, and times it from outside:
//   - start: from starting the process to the first frame of its first page (the program reports its
//     frames on the steady clock when QT_LOGGING_RULES enables "tarvilo.reader.frames.info"), five starts;
//   - turns: 200 page turns by key presses (through XTEST, as a keyboard's), the program's resident memory
//   before
//     and after them and at its peak, and, from the program's own reports, each turn's time from the key
//     reaching the reader to the first frame of the new pages.
// Needs TARVILO_QUL_EXPORT and what the harness needs (Xvfb, xdotool, dbus-daemon, the accessibility bus);
// says why it skips otherwise.
//   cmake -B build-release -DCMAKE_BUILD_TYPE=Release -DTARVILO_SANITIZE=OFF -DTARVILO_BENCH=ON
//   cmake --build build-release --target TarviloProgramBenchmark
//   TARVILO_QUL_EXPORT=... build-release/bench/TarviloProgramBenchmark

#include "BenchmarkMain.h"
#include "BenchmarkStatistics.h"
#include "support/DesktopHarness.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <optional>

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

} // namespace

int main(int argc, char** argv) {
    return tarvilo::bench::runBenchmarks<QCoreApplication>(argc, argv);
}
