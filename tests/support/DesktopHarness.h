#pragma once

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

namespace tarvilo::test {

/// Runs a real program on a private X display, as a user would: a headless Xvfb server, temporary HOME and
/// XDG folders, keys and clicks sent with xdotool, the screen captured with ImageMagick's import.
class DesktopHarness {
public:
    /// Why no harness can run here (a tool missing, or Xvfb not starting); none when it can.
    static std::optional<QString> unavailableReason();

    /// Starts the display; check `error()` afterwards.
    explicit DesktopHarness(QSize screen = {1280, 800});
    ~DesktopHarness();

    DesktopHarness(const DesktopHarness&) = delete;
    DesktopHarness& operator=(const DesktopHarness&) = delete;

    /// Empty once the display runs, else why it did not start.
    const QString& error() const { return error_; }
    /// ":N".
    const QString& display() const { return display_; }
    /// The temporary home folder.
    QString home() const;
    /// DISPLAY, HOME and the XDG folders of this harness over the current environment.
    QProcessEnvironment environment() const;

    /// Starts `program`; it runs until `stop` or the harness ends. Its error output goes to this process's,
    /// unless `readsErrorOutput` keeps it for `process()` to read; `extra` adds to its environment.
    bool start(const QString& program, const QStringList& arguments = {}, const QProcessEnvironment& extra = {},
               bool readsErrorOutput = false);
    QProcess& process() { return app_; }
    /// Sends SIGTERM and waits for the program to end; false when it had to be killed.
    bool stop(int timeoutMs = 10000);

    /// The id of the first visible window of the program; none within the time.
    std::optional<QString> waitForWindow(int timeoutMs = 20000);
    /// Focuses the window and types the named keys (xdotool key names: "Left", "space").
    bool key(const QString& window, const QStringList& keys);
    /// Focuses the window and types `text` as key presses.
    bool type(const QString& window, const QString& text);
    bool click(const QString& window, QPoint point);
    /// The window's content now.
    QImage capture(const QString& window);
    /// Captures until `done` holds for the image or the time ends; the last capture.
    QImage waitForCapture(const QString& window, const std::function<bool(const QImage&)>& done,
                          int timeoutMs = 20000);

private:
    /// Gives `window` the input focus unless it has it.
    bool focus(const QString& window);
    bool runTool(const QString& program, const QStringList& arguments, QByteArray* output = nullptr,
                 int timeoutMs = 10000) const;

    QTemporaryDir folder_;
    QProcess server_;
    QProcess app_;
    QString display_;
    QString error_;
};

} // namespace tarvilo::test
