#pragma once

#include <QDBusConnection>
#include <QString>
#include <QThread>
#include <QVariantList>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace tarvilo::test {

/// A desktop's tray on a bus of the test's own (a harness's session bus, or a private dbus-daemon): it owns
/// "org.kde.StatusNotifierWatcher" with a host registered, records the StatusNotifierItems that register
/// with it, reads their tool tips and calls their methods as a tray would. The watcher answers on a thread
/// of its own, so a test may wait without running an event loop while a program registers.
class TrayHost {
public:
    /// One registered item: its owner's bus name and its object path.
    struct Item {
        QString service;
        QString path;
        bool operator==(const Item&) const = default;
    };

    /// Connects to the bus at `address` and owns the watcher's name; check `error()` afterwards.
    explicit TrayHost(const QString& address);
    ~TrayHost();

    TrayHost(const TrayHost&) = delete;
    TrayHost& operator=(const TrayHost&) = delete;

    /// Empty once the watcher is on the bus, else why not.
    const QString& error() const { return error_; }

    /// The items registered so far whose owner is still on the bus, oldest first.
    std::vector<Item> items() const;
    /// The item's tool tip: its title, then its subtitle on a line of its own when it has one; none when it
    /// cannot be read.
    std::optional<QString> toolTip(const Item& item) const;
    /// Calls `method` of the item's "org.kde.StatusNotifierItem" interface ("Activate", "ContextMenu" and
    /// "SecondaryActivate" take x and y; "Scroll" a delta and an orientation); whether it answered without
    /// an error.
    bool call(const Item& item, const QString& method, const QVariantList& arguments) const;

    /// What the watcher records; shared with its thread.
    struct Records {
        std::mutex mutex;
        std::vector<Item> items;
    };

private:
    std::shared_ptr<Records> records_ = std::make_shared<Records>();
    QString connectionName_;
    std::optional<QDBusConnection> bus_;
    QThread thread_;
    QObject* watcher_ = nullptr;
    QString error_;
};

} // namespace tarvilo::test
