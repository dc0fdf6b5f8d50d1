#include "support/DesktopHarness.h"

#include "data/appupdate/AppUpdateService.h"
#include "data/translation/TranslationUpdateService.h"
#include "platform/QtUserDefaults.h"
#include "platform/TimerBackgroundActivity.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QThread>
#include <csignal>

namespace tarvilo::test {

std::optional<QString> DesktopHarness::unavailableReason() {
    for (const QString& tool : {u"Xvfb"_qs, u"xdotool"_qs, u"import"_qs}) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            return u"%1 is not installed (scripts/setup installs xvfb, xdotool and imagemagick)"_qs.arg(tool);
        }
    }
    return std::nullopt;
}

DesktopHarness::DesktopHarness(QSize screen) {
    if (const std::optional<QString> reason = unavailableReason()) {
        error_ = *reason;
        return;
    }
    for (const char* sub : {"home", "config", "data", "cache", "runtime"}) {
        QDir(folder_.path()).mkpath(QString::fromLatin1(sub));
    }
    QFile::setPermissions(QDir(folder_.path()).filePath(u"runtime"_qs),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Xvfb picks a free display number itself and writes it to the descriptor we give it.
    server_.setProcessChannelMode(QProcess::SeparateChannels);
    server_.start(u"Xvfb"_qs,
                  {u"-displayfd"_qs, u"1"_qs, u"-screen"_qs, u"0"_qs,
                   u"%1x%2x24"_qs.arg(screen.width()).arg(screen.height()), u"-nolisten"_qs, u"tcp"_qs});
    if (!server_.waitForStarted(5000)) {
        error_ = u"Xvfb did not start"_qs;
        return;
    }
    QElapsedTimer timer;
    timer.start();
    QByteArray number;
    while (timer.elapsed() < 10000 && !number.contains('\n')) {
        server_.waitForReadyRead(200);
        number += server_.readAllStandardOutput();
        if (server_.state() != QProcess::Running) {
            break;
        }
    }
    if (!number.contains('\n')) {
        error_ =
            u"Xvfb could not open a display: "_qs + QString::fromLocal8Bit(server_.readAllStandardError());
        return;
    }
    display_ = u":"_qs + QString::fromLatin1(number.trimmed());
}

DesktopHarness::~DesktopHarness() {
    if (app_.state() != QProcess::NotRunning) {
        app_.kill();
        app_.waitForFinished(5000);
    }
    if (server_.state() != QProcess::NotRunning) {
        server_.terminate();
        if (!server_.waitForFinished(5000)) {
            server_.kill();
            server_.waitForFinished(5000);
        }
    }
}

QString DesktopHarness::home() const {
    return QDir(folder_.path()).filePath(u"home"_qs);
}

QProcessEnvironment DesktopHarness::environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QDir root(folder_.path());
    environment.insert(u"DISPLAY"_qs, display_);
    environment.insert(u"HOME"_qs, home());
    environment.insert(u"XDG_CONFIG_HOME"_qs, root.filePath(u"config"_qs));
    environment.insert(u"XDG_DATA_HOME"_qs, root.filePath(u"data"_qs));
    environment.insert(u"XDG_CACHE_HOME"_qs, root.filePath(u"cache"_qs));
    environment.insert(u"XDG_RUNTIME_DIR"_qs, root.filePath(u"runtime"_qs));
    environment.insert(u"QT_QPA_PLATFORM"_qs, u"xcb"_qs);
    environment.remove(u"DBUS_SESSION_BUS_ADDRESS"_qs);
    environment.remove(u"WAYLAND_DISPLAY"_qs);
    // The X libraries hand strndup strings that are not terminated within the bound, which strict string
    // checks report as overflows; the program under test runs with the checks the X client code passes.
    environment.insert(u"ASAN_OPTIONS"_qs, u"detect_leaks=0:strict_string_checks=0"_qs);
    return environment;
}

bool DesktopHarness::start(const QString& program, const QStringList& arguments,
                           const QProcessEnvironment& extra, bool readsErrorOutput) {
    if (!error_.isEmpty()) {
        return false;
    }
    // The program finds its daily checks run a moment ago, so none of them is due while a test drives it
    // and nothing it schedules reaches the network.
    {
        QtUserDefaults defaults(QDir(folder_.path()).filePath(u"config/Tarvilo/Tarvilo.conf"_qs));
        const QByteArray record =
            QJsonDocument(QJsonObject{{u"lastFinishedAt"_qs, double(QDateTime::currentSecsSinceEpoch())}})
                .toJson(QJsonDocument::Compact);
        for (const char* identifier : {TranslationUpdateService::backgroundActivityIdentifier,
                                       AppUpdateService::backgroundActivityIdentifier}) {
            defaults.setData(TimerBackgroundActivity::recordKey(QLatin1String(identifier)), record);
        }
        defaults.sync();
    }
    QProcessEnvironment environment = this->environment();
    for (const QString& name : extra.keys()) {
        environment.insert(name, extra.value(name));
    }
    app_.setProcessEnvironment(environment);
    app_.setProcessChannelMode(readsErrorOutput ? QProcess::SeparateChannels : QProcess::ForwardedErrorChannel);
    app_.start(program, arguments);
    return app_.waitForStarted(10000);
}

bool DesktopHarness::stop(int timeoutMs) {
    if (app_.state() == QProcess::NotRunning) {
        return true;
    }
    ::kill(static_cast<pid_t>(app_.processId()), SIGTERM);
    if (app_.waitForFinished(timeoutMs)) {
        return true;
    }
    app_.kill();
    app_.waitForFinished(5000);
    return false;
}

bool DesktopHarness::runTool(const QString& program, const QStringList& arguments, QByteArray* output,
                             int timeoutMs) const {
    QProcess tool;
    tool.setProcessEnvironment(environment());
    tool.start(program, arguments);
    if (!tool.waitForFinished(timeoutMs) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        return false;
    }
    if (output) {
        *output = tool.readAllStandardOutput();
    }
    return true;
}

std::optional<QString> DesktopHarness::waitForWindow(int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs && app_.state() == QProcess::Running) {
        QByteArray output;
        if (runTool(u"xdotool"_qs,
                    {u"search"_qs, u"--onlyvisible"_qs, u"--pid"_qs, QString::number(app_.processId())},
                    &output)) {
            const QList<QByteArray> ids = output.trimmed().split('\n');
            if (!ids.isEmpty() && !ids.front().isEmpty()) {
                return QString::fromLatin1(ids.front());
            }
        }
        QThread::msleep(200);
    }
    return std::nullopt;
}

bool DesktopHarness::focus(const QString& window) {
    // Focusing a window that has the focus already would send it a focus-out and a focus-in, and a key
    // arriving between the two reaches no widget.
    QByteArray focused;
    if (runTool(u"xdotool"_qs, {u"getwindowfocus"_qs}, &focused) &&
        QString::fromLatin1(focused.trimmed()) == window) {
        return true;
    }
    return runTool(u"xdotool"_qs, {u"windowfocus"_qs, u"--sync"_qs, window});
}

bool DesktopHarness::key(const QString& window, const QStringList& keys) {
    // Keys go through the XTEST extension to the focused window, as a keyboard's would: events sent to a
    // window directly are marked synthetic and carry no reliable modifier state, so shortcuts miss them.
    if (!focus(window)) {
        return false;
    }
    return runTool(u"xdotool"_qs, QStringList{u"key"_qs, u"--delay"_qs, u"120"_qs} + keys);
}

bool DesktopHarness::type(const QString& window, const QString& text) {
    if (!focus(window)) {
        return false;
    }
    return runTool(u"xdotool"_qs, {u"type"_qs, u"--delay"_qs, u"120"_qs, text});
}

bool DesktopHarness::click(const QString& window, QPoint point) {
    return runTool(u"xdotool"_qs, {u"mousemove"_qs, u"--window"_qs, window, QString::number(point.x()),
                                   QString::number(point.y()), u"click"_qs, u"1"_qs});
}

QImage DesktopHarness::capture(const QString& window) {
    const QString path = QDir(folder_.path()).filePath(u"capture.png"_qs);
    QFile::remove(path);
    if (!runTool(u"import"_qs, {u"-window"_qs, window, path}, nullptr, 20000)) {
        return {};
    }
    return QImage(path);
}

QImage DesktopHarness::waitForCapture(const QString& window, const std::function<bool(const QImage&)>& done,
                                      int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    QImage image;
    while (timer.elapsed() < timeoutMs) {
        image = capture(window);
        if (!image.isNull() && done(image)) {
            break;
        }
        QThread::msleep(300);
    }
    return image;
}

} // namespace tarvilo::test
