#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <benchmark/benchmark.h>
#include <functional>

namespace tarvilo::bench {

/// The body of a benchmark executable that needs a Qt application object (`Application` is QGuiApplication or
/// QApplication): offscreen unless a platform is asked for, then every benchmark the command line selects.
/// `setUp`, when given, prepares the application first (for example with an interface catalogue).
template <typename Application>
int runBenchmarks(int argc, char** argv, const std::function<void(Application&)>& setUp = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    Application application(argc, argv);
    if (setUp) {
        setUp(application);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace tarvilo::bench
