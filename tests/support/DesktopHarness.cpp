/*
 * Runs desktop programs on a private X display with private session and accessibility buses, and
 * drives them through xdotool while reading their accessible tree. The constructor brings up the
 * display, the session bus and the accessibility bus in that order, as each needs the one before;
 * the first failure lands in error_, which start and launch report. Every program has an entry in
 * programs_, and attach gives it its window and its tree. Clicks, keys and waits then work on the
 * current program by polling that tree. The destructor ends the programs first and the display
 * last.
 */
#include "support/DesktopHarness.h"

#include "data/appupdate/AppUpdateService.h"
#include "data/translation/TranslationUpdateService.h"
#include "platform/Localization.h"
#include "platform/QtUserDefaults.h"
#include "platform/TimerBackgroundActivity.h"
#include "reader/onboarding/OnboardingStore.h"
#include "support/RealDataRoot.h"
#include "support/TestPaths.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <csignal>
#include <map>
#include <unistd.h>

namespace tarvilo::test {

namespace {

/// Where Debian puts the launcher of the accessibility bus (at-spi2-core).
const QStringList kLauncherPaths = {u"/usr/libexec/at-spi-bus-launcher"_qs,
                                    u"/usr/lib/at-spi2-core/at-spi-bus-launcher"_qs};
/// How often waits look again.
constexpr int kPollMs = 100;

// The first path that can be run wins; an empty result is what unavailableReason reports as not
// installed.
QString launcherPath() {
    for (const QString& path : kLauncherPaths) {
        if (QFileInfo(path).isExecutable()) {
            return path;
        }
    }
    return {};
}

/// Ends a process and everything it started (it leads its own process group).
void endGroup(QProcess& process) {
    // A process that does not run has the id 0, and signalling group 0 would hit the group of the
    // test program itself.
    if (process.state() == QProcess::NotRunning) {
        return;
    }
    // Read before the first wait, because processId returns 0 once the process has finished, while
    // the group may still have members for the last signal.
    const auto group = static_cast<pid_t>(process.processId());
    ::kill(-group, SIGTERM);
    if (!process.waitForFinished(5000)) {
        ::kill(-group, SIGKILL);
        process.waitForFinished(5000);
    }
    // Whatever the leader left behind in its group goes too.
    ::kill(-group, SIGKILL);
}

/// The query narrowed to elements that report focus.
AccessibleQuery focusedOnly(const AccessibleQuery& query) {
    // Works on a copy and keeps the caller's own test inside the new one, so both must pass. With
    // an empty query, what remains is any element that has the focus.
    AccessibleQuery focused = query;
    focused.accept = [accept = query.accept](const AccessibleNode& node) {
        return node.states.focused && (!accept || accept(node));
    };
    return focused;
}

} // namespace

bool DesktopHarness::processRuns(qint64 pid) {
    QFile stat(u"/proc/%1/stat"_qs.arg(pid));
    // An id of 0 belongs to a program that never started and counts as not running, so callers can
    // pass an entry that has no process yet.
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly)) {
        return false;
    }
    // "pid (name) state ...": the name may hold spaces and parentheses, the state follows the last ')'.
    const QByteArray line = stat.readAll();
    // In "42 (x) y) S 1" the last parenthesis is at index 8, and the state S at index 10. A line
    // too short to hold that character counts as not running.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0 || close + 2 >= line.size()) {
        return false;
    }
    const char state = line.at(close + 2);
    // A zombie keeps its /proc entry until its parent collects it, but it has already ended. This
    // is what lets a wait notice the end of a child whose QProcess still reports it as running.
    return state != 'Z' && state != 'X';
}

namespace {

/// Polls until the process has ended or the time is up; whether it ended.
bool waitForEnd(qint64 pid, int timeoutMs) {
    // Meant for processes that are not children of this one, which QProcess cannot wait for. The
    // process is looked at before the deadline, so a timeout of 0 still gives one look.
    const QDeadlineTimer deadline(timeoutMs);
    while (DesktopHarness::processRuns(pid)) {
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(kPollMs);
    }
    return true;
}

/// The centre of a rectangle as the pixel a pointer click aims at.
QPoint centreOf(const QRect& box) {
    // Whole-number division: a box at x 10 with width 5 covers the pixels 10 to 14 and gives 12.
    return {box.x() + box.width() / 2, box.y() + box.height() / 2};
}

} // namespace

// Names the first tool that cannot be found, so that a caller can tell what to install. The
// constructor asks too and starts nothing when there is a reason.
std::optional<QString> DesktopHarness::unavailableReason() {
    for (const QString& tool : {u"Xvfb"_qs, u"xdotool"_qs, u"import"_qs, u"dbus-daemon"_qs}) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            return u"%1 is not installed (scripts/setup installs xvfb, xdotool, imagemagick and dbus-daemon)"_qs
                .arg(tool);
        }
    }
    if (launcherPath().isEmpty()) {
        return u"at-spi-bus-launcher is not installed (scripts/setup installs at-spi2-core)"_qs;
    }
    return std::nullopt;
}

QString DesktopHarness::installedProgram(const QString& buildFolder, bool withData, QString& why) {
    // One copy of each kind per process: the data tool takes a while over a real export, and the program
    // only reads its built-in data.
    static std::map<bool, std::pair<std::unique_ptr<QTemporaryDir>, QString>> installs;
    // The reference points into the static map, so the assignments below are what later calls
    // find. One entry exists for the program with data and one for the program without.
    auto& [folder, failure] = installs[withData];
    // A folder that exists means the installation was tried before, with or without success. A
    // failure is kept as well: the next call returns the same reason at once and does not try
    // again.
    if (folder) {
        why = failure;
        return failure.isEmpty() ? QDir(folder->path()).filePath(u"tarvilo"_qs) : QString();
    }
    folder = std::make_unique<QTemporaryDir>();
    const QString program = QDir(folder->path()).filePath(u"tarvilo"_qs);
    // Checked before the copy, so that nothing is copied when the data could not be added anyway.
    // The data then goes into a folder beside the program, and an empty string from the data tool
    // means success.
    if (withData && qulExportFolder().isEmpty()) {
        failure = u"TARVILO_QUL_EXPORT does not name a QUL export folder"_qs;
    } else if (!QFile::copy(QDir(buildFolder).filePath(u"app/tarvilo/tarvilo"_qs), program)) {
        failure = u"the program could not be copied from "_qs + buildFolder;
    } else if (withData) {
        failure = installRealDataRoot(buildFolder, QDir(folder->path()).filePath(u"MushafData"_qs));
    }
    why = failure;
    return failure.isEmpty() ? program : QString();
}

// Puts the widget host into the same folder as the program with data, so both sit beside one
// MushafData. The outcome is kept for the whole process, the reason of a failure included: an
// empty path always comes with the stored reason in `why`.
QString DesktopHarness::installedWidgetHost(const QString& buildFolder, QString& why) {
    static std::optional<std::pair<QString, QString>> install;
    if (!install) {
        const QString program = installedProgram(buildFolder, true, why);
        const QString host = QFileInfo(program).dir().filePath(u"tarvilo-widgets"_qs);
        if (program.isEmpty()) {
            install.emplace(QString(), why);
        } else if (!QFile::copy(QDir(buildFolder).filePath(u"app/widgets/tarvilo-widgets"_qs), host)) {
            install.emplace(QString(), u"the widget host could not be copied from "_qs + buildFolder);
        } else {
            install.emplace(host, QString());
        }
    }
    why = install->second;
    return install->first;
}

DesktopHarness::DesktopHarness() : DesktopHarness(Options{}) {}

DesktopHarness::DesktopHarness(Options options)
    : options_(std::move(options)), mark_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    // The entry of the main program, which start fills later. It is added before the first early
    // return, so the list has an entry even when the set-up fails. It borrows app_, whereas
    // programs from launch own their process and followed ones have none.
    programs_.emplace_back().process = &app_;
    if (const std::optional<QString> reason = unavailableReason()) {
        error_ = *reason;
        return;
    }
    if (!catalogue_.load(Localization::cataloguePath(options_.language))) {
        error_ = u"no catalogue of the language "_qs + options_.language;
        return;
    }
    for (const char* sub : {"home", "config", "data", "cache", "runtime"}) {
        QDir(folder_.path()).mkpath(QString::fromLatin1(sub));
    }
    // The XDG rules ask for a runtime folder that only its owner can enter.
    QFile::setPermissions(QDir(folder_.path()).filePath(u"runtime"_qs),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Xvfb picks a free display number itself and writes it to the descriptor we give it. It must not reset
    // when its last client leaves, as an X server does by default: the harness's tools (xdotool, import) and
    // the accessibility launcher connect only for a moment, and a reset after one of them closes every
    // connection still being set up (a program that was starting then fails with "could not connect to
    // display") and forgets what was set on the display. Without resets the display is one and the same
    // server for the whole test.
    server_.setProcessChannelMode(QProcess::SeparateChannels);
    const QSize screen = options_.screen;
    server_.start(u"Xvfb"_qs, {u"-displayfd"_qs, u"1"_qs, u"-screen"_qs, u"0"_qs,
                               u"%1x%2x24"_qs.arg(screen.width()).arg(screen.height()), u"-nolisten"_qs,
                               u"tcp"_qs, u"-noreset"_qs});
    if (!server_.waitForStarted(5000)) {
        error_ = u"Xvfb did not start"_qs;
        return;
    }
    // The number may arrive in pieces, so it counts as complete only with its line break: "1"
    // followed by "2\n" is display 12, not 1. The loop also ends as soon as Xvfb is gone, without
    // waiting out the ten seconds.
    QDeadlineTimer deadline(10000);
    QByteArray number;
    while (!deadline.hasExpired() && !number.contains('\n')) {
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

    // Has to be up before the launcher starts: environment() passes on its address, and the
    // launcher registers on that bus.
    sessionBus_ = std::make_unique<PrivateDBusDaemon>();
    if (!sessionBus_->error().isEmpty()) {
        error_ = u"no private session bus: "_qs + sessionBus_->error();
        return;
    }
    startAccessibilityBus();
}

void DesktopHarness::startAccessibilityBus() {
    // The launcher offers org.a11y.Bus on the session bus and runs the accessibility bus; programs ask it for
    // that bus's address. It leads a process group of its own, so that its bus daemon and the registry the
    // daemon starts end with it.
    launcher_.setProcessEnvironment(environment());
    // It reports only on its own comings and goings (and the bus daemon's fd limit).
    launcher_.setStandardOutputFile(QProcess::nullDevice());
    launcher_.setStandardErrorFile(QProcess::nullDevice());
    launcher_.setChildProcessModifier([] { ::setsid(); });
    launcher_.start(launcherPath(), {u"--launch-immediately"_qs});
    if (!launcher_.waitForStarted(5000)) {
        error_ = u"at-spi-bus-launcher did not start"_qs;
        return;
    }
    // Qt keeps connections under names for the whole process. The random part keeps two harnesses
    // in one test program from sharing a connection.
    connectionName_ = u"harness-"_qs + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QDBusConnection session =
        QDBusConnection::connectToBus(sessionBus_->address(), connectionName_ + u"-s"_qs);
    QString address;
    const QDeadlineTimer deadline(20000);
    // The launcher needs a moment to take its name on the bus. Until then the call fails, and the
    // loop sleeps and asks again for up to 20 seconds. A session bus that could not be reached
    // skips the loop and ends in the error below.
    while (session.isConnected() && address.isEmpty() && !deadline.hasExpired()) {
        const QDBusReply<QString> reply = session.call(QDBusMessage::createMethodCall(
            u"org.a11y.Bus"_qs, u"/org/a11y/bus"_qs, u"org.a11y.Bus"_qs, u"GetAddress"_qs));
        if (reply.isValid()) {
            address = reply.value();
        } else {
            QThread::msleep(kPollMs);
        }
    }
    QDBusConnection::disconnectFromBus(connectionName_ + u"-s"_qs);
    if (address.isEmpty()) {
        error_ = u"the accessibility bus did not come up"_qs;
        return;
    }
    QDBusConnection bus = QDBusConnection::connectToBus(address, connectionName_);
    if (!bus.isConnected()) {
        error_ = u"cannot connect to the accessibility bus: "_qs + bus.lastError().message();
        return;
    }
    // Set only once connected. follow and accessibleService take an empty value as a sign that
    // there is no bus to look at.
    accessibilityBus_ = bus;
}

DesktopHarness::~DesktopHarness() {
    // Killed, latest first: none gets the chance to start another.
    for (auto program = programs_.rbegin(); program != programs_.rend(); ++program) {
        endProgram(*program);
    }
    // Qt closes a connection only when its last copy is gone. The trees hold copies too, and
    // endProgram has dropped those above, so this one has to go before disconnectFromBus.
    accessibilityBus_.reset();
    if (!connectionName_.isEmpty()) {
        QDBusConnection::disconnectFromBus(connectionName_);
    }
    endGroup(launcher_);
    // Whatever else the programs started, and a relaunched program that no test followed.
    endMarkedProcesses();
    sessionBus_.reset();
    if (server_.state() != QProcess::NotRunning) {
        server_.terminate();
        if (!server_.waitForFinished(5000)) {
            server_.kill();
            server_.waitForFinished(5000);
        }
    }
}

// Returns whether the program ended without being killed: true when it had ended already or obeyed
// SIGTERM in time, false when SIGKILL was needed. Without `gently` a running program is killed at
// once.
bool DesktopHarness::endProgram(Program& program, bool gently, int timeoutMs) {
    // Dropped first, so that the waits, which check for a tree, stop instead of asking a program
    // that is ending.
    program.tree.reset();
    if (!runs(program)) {
        if (program.process) {
            program.process->waitForFinished(5000);
        }
        return true;
    }
    const auto pid = static_cast<pid_t>(program.pid);
    if (gently) {
        ::kill(pid, SIGTERM);
        // A child is waited for through its QProcess, which also collects it. A followed program
        // was started by another process, so its end can only be seen in /proc.
        if (program.process ? program.process->waitForFinished(timeoutMs) : waitForEnd(pid, timeoutMs)) {
            return true;
        }
    }
    ::kill(pid, SIGKILL);
    if (program.process) {
        program.process->waitForFinished(5000);
    } else {
        waitForEnd(pid, 5000);
    }
    return false;
}

// Finds processes by the mark that environment() sets. Children inherit it, so even a process that
// left its parent's group is found. The mark is unique to this harness, which leaves the programs
// of another one alone.
void DesktopHarness::endMarkedProcesses() const {
    const QByteArray mark = "TARVILO_DESKTOP_HARNESS=" + mark_.toLatin1();
    const qint64 self = QCoreApplication::applicationPid();
    const QStringList entries = QDir(u"/proc"_qs).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::vector<qint64> killed;
    for (const QString& entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number || pid == self) {
            continue;
        }
        QFile environ(u"/proc/%1/environ"_qs.arg(pid));
        // Processes of other users cannot be read and are passed over, as are those that ended
        // since the listing.
        if (!environ.open(QIODevice::ReadOnly)) {
            continue;
        }
        // Entries in environ are separated by null bytes. Comparing whole entries keeps a mark
        // that is merely part of another value from matching.
        if (environ.readAll().split('\0').contains(mark)) {
            ::kill(static_cast<pid_t>(pid), SIGKILL);
            killed.push_back(pid);
        }
    }
    // Gone before the display goes: nothing of this harness lives on into the next one's.
    const QDeadlineTimer deadline(10000);
    for (const qint64 pid : killed) {
        // All processes share the ten seconds: if the first takes four, the second has six left.
        // Once the time is up, each of the rest gets a single look.
        waitForEnd(pid, int(std::max<qint64>(deadline.remainingTime(), 0)));
    }
}

QString DesktopHarness::home() const {
    return QDir(folder_.path()).filePath(u"home"_qs);
}

QString DesktopHarness::configFolder() const {
    return QDir(folder_.path()).filePath(u"config"_qs);
}

QString DesktopHarness::dataFolder() const {
    return QDir(folder_.path()).filePath(u"data"_qs);
}

// Starts from the environment of the test run and replaces what would lead a program to the user's
// own desktop, files or buses. It is put together anew on each call, because the display and the
// session bus become known only during construction.
QProcessEnvironment DesktopHarness::environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QDir root(folder_.path());
    environment.insert(u"DISPLAY"_qs, display_);
    environment.insert(u"HOME"_qs, home());
    // The same folder that writeSetting and readSetting use, so records written there are the ones
    // a started program sees.
    environment.insert(u"XDG_CONFIG_HOME"_qs, configFolder());
    environment.insert(u"XDG_DATA_HOME"_qs, dataFolder());
    environment.insert(u"XDG_CACHE_HOME"_qs, root.filePath(u"cache"_qs));
    environment.insert(u"XDG_RUNTIME_DIR"_qs, root.filePath(u"runtime"_qs));
    environment.insert(u"QT_QPA_PLATFORM"_qs, u"xcb"_qs);
    // Inherited by whatever the programs start; endMarkedProcesses searches for it.
    environment.insert(u"TARVILO_DESKTOP_HARNESS"_qs, mark_);
    // Qt otherwise offers its accessible tree only when an assistive technology has asked for it.
    environment.insert(u"QT_LINUX_ACCESSIBILITY_ALWAYS_ON"_qs, u"1"_qs);
    // Reading the tree while the program replaces elements (a turned page's words) asks about elements that
    // just went; the bridge warns of each, which says nothing about the program.
    environment.insert(u"QT_LOGGING_RULES"_qs, u"qt.accessibility.atspi.warning=false"_qs);
    // Values from the surrounding desktop would point programs at its accessibility bus or its
    // Wayland display instead of the private ones.
    environment.remove(u"AT_SPI_BUS_ADDRESS"_qs);
    environment.remove(u"WAYLAND_DISPLAY"_qs);
    if (sessionBus_) {
        environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_qs, sessionBus_->address());
    } else {
        // Before the private bus exists, no address at all is better than that of the real
        // session.
        environment.remove(u"DBUS_SESSION_BUS_ADDRESS"_qs);
    }
    // The X libraries hand strndup strings that are not terminated within the bound, which strict string
    // checks report as overflows; the program under test runs with the checks the X client code passes.
    environment.insert(u"ASAN_OPTIONS"_qs, u"detect_leaks=0:strict_string_checks=0"_qs);
    return environment;
}

void DesktopHarness::writeSetting(const QString& key, const QByteArray& record) {
    QtUserDefaults defaults(QDir(configFolder()).filePath(u"Tarvilo/Tarvilo.conf"_qs));
    defaults.setData(key, record);
    defaults.sync();
}

// None means the key is absent; a key stored with an empty value gives an empty array instead.
std::optional<QByteArray> DesktopHarness::readSetting(const QString& key) const {
    const QSettings settings(QDir(configFolder()).filePath(u"Tarvilo/Tarvilo.conf"_qs), QSettings::IniFormat);
    if (!settings.contains(key)) {
        return std::nullopt;
    }
    return settings.value(key).toByteArray();
}

// Prepares the settings, ends an earlier run of the main program, starts the new one and waits
// until its window shows on the display and on the accessibility bus. It also makes the main
// program the driven one again, whatever drive chose before.
testing::AssertionResult DesktopHarness::start(const QString& program, const QStringList& arguments) {
    if (!error_.isEmpty()) {
        return testing::AssertionFailure() << "the harness did not start: " << error_.toStdString();
    }
    if (options_.overridesLanguage) {
        // For the language "id" the stored record is the JSON array ["id"].
        writeSetting(u"AppleLanguages"_qs,
                     QJsonDocument(QJsonArray{options_.language}).toJson(QJsonDocument::Compact));
    }
    // The program finds its daily checks run a moment ago, so none of them is due while a test drives it
    // and nothing it schedules reaches the network.
    const QByteArray checked =
        QJsonDocument(QJsonObject{{u"lastFinishedAt"_qs, double(QDateTime::currentSecsSinceEpoch())}})
            .toJson(QJsonDocument::Compact);
    for (const char* identifier : {TranslationUpdateService::backgroundActivityIdentifier,
                                   AppUpdateService::backgroundActivityIdentifier}) {
        writeSetting(TimerBackgroundActivity::recordKey(QLatin1String(identifier)), checked);
    }
    // Onboarding was finished on an earlier run, unless the test asks for a first run.
    if (!options_.firstRun) {
        QtUserDefaults defaults(QDir(configFolder()).filePath(u"Tarvilo/Tarvilo.conf"_qs));
        defaults.setValue(QLatin1String(OnboardingStore::defaultKey), true);
        defaults.sync();
    }
    Program& main = programs_[mainProgram];
    endProgram(main);
    // The id belonged to the window of the earlier run; attach fills in the new one.
    main.window.clear();
    driven_ = mainProgram;
    QProcessEnvironment environment = this->environment();
    // Applied last, so a test's own variables win over those of the harness.
    for (const QString& name : options_.environment.keys()) {
        environment.insert(name, options_.environment.value(name));
    }
    app_.setProcessEnvironment(environment);
    // Separate channels keep the error output in app_ for reading. Otherwise it goes straight to
    // the error output of the test run.
    app_.setProcessChannelMode(options_.readsErrorOutput ? QProcess::SeparateChannels
                                                         : QProcess::ForwardedErrorChannel);
    app_.start(program, arguments);
    if (!app_.waitForStarted(10000)) {
        return testing::AssertionFailure()
               << "the program did not start: " << app_.errorString().toStdString();
    }
    main.pid = app_.processId();
    // The empty name accepts any showing window. If none comes within a minute or the program ends
    // first, whatever still runs is ended before the failure is returned.
    if (testing::AssertionResult shown = attach(main, {}, 60000); !shown) {
        endProgram(main);
        return shown;
    }
    return testing::AssertionSuccess();
}

// Starts a further program next to the main one. `launched` is written only on success, and the
// driven program stays the same until drive is called. A failed launch keeps its entry in the
// list, so the ids of later programs count it.
testing::AssertionResult DesktopHarness::launch(const QString& program, const QStringList& arguments,
                                                const QProcessEnvironment& environment,
                                                const QString& windowName, ProgramId* launched,
                                                int timeoutMs) {
    if (!error_.isEmpty()) {
        return testing::AssertionFailure() << "the harness did not start: " << error_.toStdString();
    }
    Program& other = programs_.emplace_back();
    other.launched = std::make_unique<QProcess>();
    other.process = other.launched.get();
    QProcessEnvironment full = this->environment();
    for (const QString& name : environment.keys()) {
        full.insert(name, environment.value(name));
    }
    other.process->setProcessEnvironment(full);
    other.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    other.process->start(program, arguments);
    if (!other.process->waitForStarted(10000)) {
        return testing::AssertionFailure() << program.toStdString()
                                           << " did not start: " << other.process->errorString().toStdString();
    }
    other.pid = other.process->processId();
    if (testing::AssertionResult shown = attach(other, windowName, timeoutMs); !shown) {
        endProgram(other);
        return shown << " (" << program.toStdString() << ")";
    }
    if (launched) {
        *launched = programs_.size() - 1;
    }
    return testing::AssertionSuccess();
}

// Adopts a running program that the harness did not start itself, for example one that a program
// relaunched. The entry has no QProcess, so its end is watched through /proc. `followed` is
// written only on success.
testing::AssertionResult DesktopHarness::follow(const QString& windowName, ProgramId* followed,
                                                int timeoutMs) {
    if (!accessibilityBus_) {
        return testing::AssertionFailure() << "the harness did not start: " << error_.toStdString();
    }
    // A program that is not ours yet: on this private bus, one that a program of ours started.
    const auto known = [this](qint64 pid) {
        return pid == QCoreApplication::applicationPid() ||
               std::any_of(programs_.begin(), programs_.end(),
                           [pid](const Program& program) { return program.pid == pid; });
    };
    QDBusConnection bus = *accessibilityBus_;
    const QDeadlineTimer deadline(timeoutMs);
    while (true) {
        const QDBusReply<QStringList> names = bus.interface()->registeredServiceNames();
        for (const QString& name : names.isValid() ? names.value() : QStringList()) {
            const QDBusReply<uint> pid = bus.interface()->servicePid(name);
            // The name starting with a colon is the unique one each connection has; a program may
            // own well-known names as well. The window test comes last because it reads the
            // accessible tree over the bus, while the others are cheap.
            if (!name.startsWith(u':') || !pid.isValid() || known(pid.value()) ||
                !showsWindow(name, windowName)) {
                continue;
            }
            Program& other = programs_.emplace_back();
            other.pid = pid.value();
            // Gets only the time that is left, so the whole call keeps to its timeout. After a
            // failure the entry stays in the list, and the destructor ends the program.
            if (testing::AssertionResult shown = attach(other, windowName, int(deadline.remainingTime()));
                !shown) {
                return shown;
            }
            if (followed) {
                *followed = programs_.size() - 1;
            }
            return testing::AssertionSuccess();
        }
        if (deadline.hasExpired()) {
            break;
        }
        QThread::msleep(kPollMs);
    }
    return testing::AssertionFailure() << "no other program showed a window named \""
                                       << windowName.toStdString() << "\" on the accessibility bus";
}

// Waits in two steps under one deadline: first for a visible X window, then for a connection on
// the accessibility bus that shows the wanted window. Either wait ends early when the program
// does. `windowName` narrows the second step only; the stored X window is the program's oldest
// visible one.
testing::AssertionResult DesktopHarness::attach(Program& program, const QString& windowName, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    std::vector<QString> shown;
    while ((shown = windows(program)).empty() && !deadline.hasExpired() && runs(program)) {
        QThread::msleep(kPollMs);
    }
    if (shown.empty()) {
        return testing::AssertionFailure() << "the program showed no window";
    }
    program.window = shown.front();
    std::optional<QString> service;
    while (!(service = accessibleService(program.pid, windowName)) && !deadline.hasExpired() &&
           runs(program)) {
        QThread::msleep(kPollMs);
    }
    if (!service) {
        return testing::AssertionFailure()
               << "the program did not show its window \"" << windowName.toStdString()
               << "\" on the accessibility bus";
    }
    program.tree = std::make_unique<AccessibleTree>(*accessibilityBus_, *service);
    return testing::AssertionSuccess();
}

// An id outside the list is ignored, and the current program stays.
void DesktopHarness::drive(ProgramId program) {
    if (program < programs_.size()) {
        driven_ = program;
    }
}

// An unknown id gives 0, the same as a program that never started.
qint64 DesktopHarness::processId(ProgramId program) const {
    return program < programs_.size() ? programs_[program].pid : 0;
}

bool DesktopHarness::runs(ProgramId program) const {
    return program < programs_.size() && runs(programs_[program]);
}

bool DesktopHarness::runs(const Program& program) {
    // QProcess learns of its child's end only in an event loop or a wait; /proc knows at once.
    if (program.process && program.process->state() != QProcess::Running) {
        return false;
    }
    return processRuns(program.pid);
}

testing::AssertionResult DesktopHarness::waitForExit(ProgramId program, int timeoutMs) const {
    return waitUntil([&] { return !runs(program); },
                     u"the program %1 ended"_qs.arg(processId(program)), timeoutMs);
}

// Goes from a process id to its name on the bus, such as ":1.7". One process can hold several
// connections, so the id alone does not decide; the connection must also show the window.
std::optional<QString> DesktopHarness::accessibleService(qint64 pid, const QString& windowName) const {
    if (!accessibilityBus_ || !processRuns(pid)) {
        return std::nullopt;
    }
    QDBusConnection bus = *accessibilityBus_;
    const QDBusReply<QStringList> names = bus.interface()->registeredServiceNames();
    if (!names.isValid()) {
        return std::nullopt;
    }
    for (const QString& name : names.value()) {
        if (!name.startsWith(u':')) {
            continue;
        }
        const QDBusReply<uint> owner = bus.interface()->servicePid(name);
        if (owner.isValid() && qint64(owner.value()) == pid && showsWindow(name, windowName)) {
            return name;
        }
    }
    return std::nullopt;
}

bool DesktopHarness::showsWindow(const QString& service, const QString& windowName) const {
    const AccessibleTree tree(*accessibilityBus_, service);
    // Only the direct children of the application object are read, so the check is cheap enough to
    // repeat for every name on the bus.
    const std::vector<AccessibleNode> windows = tree.children(tree.root());
    return std::any_of(windows.begin(), windows.end(), [&](const AccessibleNode& window) {
        // The registry on the bus lists the applications as its children; they are no windows.
        return window.states.showing && window.role != u"application"_qs &&
               (windowName.isEmpty() || window.name == windowName);
    });
}

// True when the current program ended by itself or on SIGTERM within the time, false when it had
// to be killed.
bool DesktopHarness::stop(int timeoutMs) {
    return endProgram(current(), true, timeoutMs);
}

// The catalogue is loaded for the language of the options. A key without a translation comes back
// as the key itself, so a query built from it fails with the key in its message.
QString DesktopHarness::text(const char* key) const {
    const QString text = catalogue_.translate(nullptr, key);
    return text.isEmpty() ? QString::fromLatin1(key) : text;
}

AccessibleQuery DesktopHarness::byKey(const QString& role, const char* key) const {
    AccessibleQuery query;
    query.role = role;
    query.name = text(key);
    return query;
}

QString DesktopHarness::dump() const {
    if (!current().tree) {
        return u"(no program runs)"_qs;
    }
    return current().tree->dump();
}

testing::AssertionResult DesktopHarness::failure(const QString& what) const {
    // The tree is read at this moment, after the wait is over, so it shows what the program
    // offered when the wait gave up.
    return testing::AssertionFailure() << what.toStdString() << "\nThe accessible tree:\n"
                                       << dump().toStdString();
}

// Looks before it checks the time, so even a timeout of 0 gives one look. The wait ends at once
// when the program does. `found` may be null and is written only on success.
testing::AssertionResult DesktopHarness::waitFor(const AccessibleQuery& query, AccessibleNode* found,
                                                 int timeoutMs) const {
    const QDeadlineTimer deadline(timeoutMs);
    while (current().tree && runs(current())) {
        if (const std::optional<AccessibleNode> node = current().tree->find(query)) {
            if (found) {
                *found = *node;
            }
            return testing::AssertionSuccess();
        }
        if (deadline.hasExpired()) {
            break;
        }
        QThread::msleep(kPollMs);
    }
    return failure(u"no element showed: "_qs + query.describe());
}

// Succeeds only while the program still runs: if it ends, that counts as a failure and not as the
// element going away. With a query for showing elements, one that is merely hidden counts as gone.
testing::AssertionResult DesktopHarness::waitUntilGone(const AccessibleQuery& query, int timeoutMs) const {
    const QDeadlineTimer deadline(timeoutMs);
    while (current().tree && runs(current())) {
        if (!current().tree->find(query)) {
            return testing::AssertionSuccess();
        }
        if (deadline.hasExpired()) {
            break;
        }
        QThread::msleep(kPollMs);
    }
    return failure(u"still showing: "_qs + query.describe());
}

// Tests only the condition and does not care whether the program runs. That is why waitForExit can
// use it, where the end of the program is the very thing awaited.
testing::AssertionResult DesktopHarness::waitUntil(const std::function<bool()>& condition,
                                                   const QString& what, int timeoutMs) const {
    const QDeadlineTimer deadline(timeoutMs);
    while (true) {
        if (condition()) {
            return testing::AssertionSuccess();
        }
        if (deadline.hasExpired()) {
            break;
        }
        QThread::msleep(kPollMs);
    }
    return failure(u"did not happen: "_qs + what);
}

testing::AssertionResult DesktopHarness::click(const AccessibleQuery& query, int timeoutMs) {
    // The element must show, and its place must hold across two reads (nothing is sliding or laid out anew).
    const QDeadlineTimer deadline(timeoutMs);
    std::optional<QRect> previous;
    while (current().tree && runs(current())) {
        if (const std::optional<AccessibleNode> node = current().tree->find(query)) {
            const QRect box = current().tree->extents(node->ref);
            // The first look can only store the box, so a click needs at least two looks, a poll
            // apart. An element that moves from one place to another is compared with its latest
            // place next time.
            if (box.isValid() && previous == box) {
                const QPoint target = centreOf(box);
                // "mousemove --sync" waits for the pointer to move: to where it stands already (a second
                // click on one element), it waits until it gives up.
                QStringList arguments{u"click"_qs, u"1"_qs};
                // For the point 40, 60 the whole call is "mousemove --sync 40 60 click 1", one
                // xdotool run for both steps. An unknown pointer position differs from every
                // target, so it leads to a move.
                if (pointer() != target) {
                    arguments = QStringList{u"mousemove"_qs, u"--sync"_qs, QString::number(target.x()),
                                            QString::number(target.y())} +
                                arguments;
                }
                if (!runTool(u"xdotool"_qs, arguments)) {
                    return failure(u"xdotool could not click "_qs + query.describe());
                }
                return testing::AssertionSuccess();
            }
            previous = box;
        } else {
            // After the element was gone, two equal reads in a row are needed again.
            previous.reset();
        }
        if (deadline.hasExpired()) {
            break;
        }
        QThread::msleep(kPollMs);
    }
    return failure(u"nothing to click that held still: "_qs + query.describe());
}

testing::AssertionResult DesktopHarness::press(const AccessibleQuery& focused, const QStringList& keys,
                                               int timeoutMs) {
    return press(current().window, focused, keys, timeoutMs);
}

// The order matters: the window takes the input focus first, since its elements report focus only
// then, and the keys go out only after the expected element has it. Otherwise they would reach
// whichever widget has the focus at that moment.
testing::AssertionResult DesktopHarness::press(const QString& window, const AccessibleQuery& focused,
                                               const QStringList& keys, int timeoutMs) {
    if (!focusWindow(window)) {
        return failure(u"the program's window could not take the input focus"_qs);
    }
    if (testing::AssertionResult ready = waitFor(focusedOnly(focused), nullptr, timeoutMs); !ready) {
        return ready << "\n(the keys " << keys.join(u' ').toStdString() << " were not sent)";
    }
    // Keys go through the XTEST extension to the focused window, as a keyboard's would: events sent to a
    // window directly are marked synthetic and carry no reliable modifier state, so shortcuts miss them.
    if (!runTool(u"xdotool"_qs, QStringList{u"key"_qs, u"--delay"_qs, u"120"_qs} + keys)) {
        return failure(u"xdotool could not send "_qs + keys.join(u' '));
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult DesktopHarness::press(const QStringList& keys, int timeoutMs) {
    // An empty query matches every element, so this waits for any focused one before sending the
    // keys.
    return press(AccessibleQuery{}, keys, timeoutMs);
}

testing::AssertionResult DesktopHarness::type(const AccessibleQuery& field, const QString& text,
                                              int timeoutMs) {
    return type(current().window, field, text, timeoutMs);
}

// Types into the focused field and checks the result by reading the field back. The text is
// expected at the end of what was there: "ab" with "cd" typed must read "abcd". A cursor elsewhere
// or a selection that is replaced gives another text and so a failure.
testing::AssertionResult DesktopHarness::type(const QString& window, const AccessibleQuery& field,
                                              const QString& text, int timeoutMs) {
    if (!focusWindow(window)) {
        return failure(u"the program's window could not take the input focus"_qs);
    }
    AccessibleNode node;
    // The node found here is kept, so the text before and after typing comes from the same element
    // even if the focus moves on.
    if (testing::AssertionResult ready = waitFor(focusedOnly(field), &node, timeoutMs); !ready) {
        return ready << "\n(\"" << text.toStdString() << "\" was not typed)";
    }
    const QString before = current().tree->text(node.ref).value_or(QString());
    if (!runTool(u"xdotool"_qs, {u"type"_qs, u"--delay"_qs, u"120"_qs, text})) {
        return failure(u"xdotool could not type "_qs + text);
    }
    const QString expected = before + text;
    QString shown;
    const auto readsBack = [&] {
        shown = current().tree ? current().tree->text(node.ref).value_or(QString()) : QString();
        return shown == expected;
    };
    // The description is left empty because this failure is dropped; the message below replaces it
    // with both the expected and the last text read.
    if (waitUntil(readsBack, {}, timeoutMs)) {
        return testing::AssertionSuccess();
    }
    return failure(
        u"the field %1 does not read back \"%2\"; it reads \"%3\""_qs.arg(field.describe(), expected, shown));
}

// Reads the lines "X=640" and "Y=400" as the point 640, 400 and skips the other lines. If one of
// the two is absent or no number, there is no position.
std::optional<QPoint> DesktopHarness::pointer() const {
    QByteArray output;
    if (!runTool(u"xdotool"_qs, {u"getmouselocation"_qs, u"--shell"_qs}, &output)) {
        return std::nullopt;
    }
    std::optional<int> x;
    std::optional<int> y;
    for (const QByteArray& line : output.split('\n')) {
        bool read = false;
        if (line.startsWith("X=")) {
            const int value = line.mid(2).toInt(&read);
            x = read ? std::optional(value) : std::nullopt;
        } else if (line.startsWith("Y=")) {
            const int value = line.mid(2).toInt(&read);
            y = read ? std::optional(value) : std::nullopt;
        }
    }
    return x && y ? std::optional(QPoint(*x, *y)) : std::nullopt;
}

bool DesktopHarness::runTool(const QString& program, const QStringList& arguments, QByteArray* output,
                             int timeoutMs) const {
    QProcess tool;
    // Carries the private DISPLAY, without which the tool would act on the user's own screen.
    tool.setProcessEnvironment(environment());
    tool.start(program, arguments);
    // False covers a tool that did not start, ran out of time, crashed or returned an error code.
    // A tool still running then is killed when its QProcess goes out of scope. `output` is left
    // untouched in these cases.
    if (!tool.waitForFinished(timeoutMs) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        return false;
    }
    if (output) {
        *output = tool.readAllStandardOutput();
    }
    return true;
}

bool DesktopHarness::focusWindow() {
    return focusWindow(current().window);
}

bool DesktopHarness::focusWindow(const QString& window) {
    // Focusing a window that has the focus already would send it a focus-out and a focus-in, and a key
    // arriving between the two reaches no widget.
    QByteArray focused;
    // The ids are compared as text, in the decimal form xdotool prints for both this call and the
    // window search. If the question fails, the window is focused anyway.
    if (runTool(u"xdotool"_qs, {u"getwindowfocus"_qs}, &focused) &&
        QString::fromLatin1(focused.trimmed()) == window) {
        return true;
    }
    return runTool(u"xdotool"_qs, {u"windowfocus"_qs, u"--sync"_qs, window});
}

std::vector<QString> DesktopHarness::windows() const {
    return windows(current());
}

// Lists the visible windows that carry the program's process id. The list is empty when the
// program has ended or the search fails, which attach takes as a reason to look again.
std::vector<QString> DesktopHarness::windows(const Program& program) const {
    QByteArray output;
    if (!runs(program) ||
        !runTool(u"xdotool"_qs,
                 {u"search"_qs, u"--onlyvisible"_qs, u"--pid"_qs, QString::number(program.pid)}, &output)) {
        return {};
    }
    // X gives window ids in increasing order, so the oldest window comes first.
    std::vector<std::pair<qulonglong, QString>> ids;
    for (const QByteArray& line : output.trimmed().split('\n')) {
        // Splitting empty output still yields one empty line, which must not become a window.
        if (!line.isEmpty()) {
            ids.emplace_back(line.toULongLong(), QString::fromLatin1(line));
        }
    }
    // Sorted by number, since as text "10000000" would come before "9999999". The text is kept
    // beside it, because xdotool takes it back as it was printed.
    std::sort(ids.begin(), ids.end());
    std::vector<QString> result;
    for (const auto& [number, id] : ids) {
        result.push_back(id);
    }
    return result;
}

// Sizes the window first and moves it second, each time waiting for the change to take effect. If
// the sizing fails, no move is tried.
testing::AssertionResult DesktopHarness::place(const QString& window, const QRect& geometry) {
    if (!runTool(u"xdotool"_qs, {u"windowsize"_qs, u"--sync"_qs, window, QString::number(geometry.width()),
                                 QString::number(geometry.height())}) ||
        !runTool(u"xdotool"_qs, {u"windowmove"_qs, u"--sync"_qs, window, QString::number(geometry.x()),
                                 QString::number(geometry.y())})) {
        return failure(u"xdotool could not place the window "_qs + window);
    }
    return testing::AssertionSuccess();
}

QImage DesktopHarness::captureScreen() {
    const QString path = QDir(folder_.path()).filePath(u"screen.png"_qs);
    // Removed first, so that a failed capture cannot hand back the picture of an earlier one.
    QFile::remove(path);
    if (!runTool(u"import"_qs, {u"-window"_qs, u"root"_qs, path}, nullptr, 20000)) {
        // A null image tells the caller that the capture failed.
        return {};
    }
    return QImage(path);
}

// Takes just the current program's window, where captureScreen takes the root window with
// everything on it. A program without a window gives a null image.
QImage DesktopHarness::capture() {
    const QString path = QDir(folder_.path()).filePath(u"capture.png"_qs);
    QFile::remove(path);
    if (current().window.isEmpty() ||
        !runTool(u"import"_qs, {u"-window"_qs, current().window, path}, nullptr, 20000)) {
        return {};
    }
    return QImage(path);
}

} // namespace tarvilo::test
