/*
 * Plays a desktop's tray over a D-Bus connection of its own. The constructor opens the connection,
 * starts a thread, creates the watcher there and then claims the watcher's bus name; a step that
 * fails fills error_ and ends the sequence. Registrations arrive on that thread and go into the
 * shared Records under its mutex, while items() copies them out for the test, which passes an Item
 * on to toolTip() or call(). The destructor copes with a constructor that stopped early.
 */
#include "support/TrayHost.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QMetaObject>
#include <QUuid>

namespace tarvilo::test {

namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString kItemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString kItemPath = QStringLiteral("/StatusNotifierItem");
constexpr int kTrayCallTimeoutMs = 10000;

/// The watcher's object on the bus, living on the host's thread.
class StatusNotifierWatcher : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredItems)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)

public:
    explicit StatusNotifierWatcher(std::shared_ptr<TrayHost::Records> records) : records_(std::move(records)) {}

    QStringList registeredItems() const {
        const std::lock_guard lock(records_->mutex);
        QStringList names;
        for (const TrayHost::Item& item : records_->items) {
            names << item.service + item.path;
        }
        return names;
    }
    bool isHostRegistered() const { return true; }
    int protocolVersion() const { return 0; }

public Q_SLOTS:
    // A sender ":1.7" that passes "/Tray" is recorded with that service and path and announced as
    // ":1.7/Tray". message() is valid only while a D-Bus call is being handled, so a bare path
    // cannot be passed by calling this slot directly.
    void RegisterStatusNotifierItem(const QString& service) {
        // An item names its bus name (its object at the usual path), or only its path on the sender's name.
        const TrayHost::Item item = service.startsWith(QLatin1Char('/'))
                                        ? TrayHost::Item{message().service(), service}
                                        : TrayHost::Item{service, kItemPath};
        {
            // The lock ends before the signal, because registeredItems() takes the same
            // non-recursive mutex; whoever reads the list on hearing the signal finds the new item
            // in it.
            const std::lock_guard lock(records_->mutex);
            records_->items.push_back(item);
        }
        Q_EMIT StatusNotifierItemRegistered(item.service + item.path);
    }
    void RegisterStatusNotifierHost(const QString&) { Q_EMIT StatusNotifierHostRegistered(); }

Q_SIGNALS:
    void StatusNotifierItemRegistered(const QString& item);
    void StatusNotifierItemUnregistered(const QString& item);
    void StatusNotifierHostRegistered();

private:
    std::shared_ptr<TrayHost::Records> records_;
};

} // namespace

TrayHost::TrayHost(const QString& address) {
    // connectToBus() hands back an existing connection when its name is already in use, so the
    // random part keeps two hosts in one process apart.
    connectionName_ = QStringLiteral("tray-host-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QDBusConnection bus = QDBusConnection::connectToBus(address, connectionName_);
    if (!bus.isConnected()) {
        error_ = QStringLiteral("cannot connect to the bus: ") + bus.lastError().message();
        return;
    }
    bus_ = bus;
    thread_.start();
    // The watcher is made and registered on its own thread, where its calls and signals then run.
    auto* anchor = new QObject;
    // A queued call runs on the thread of its target object, so this empty object carries the
    // lambda to thread_ before a watcher exists.
    anchor->moveToThread(&thread_);
    bool registered = false;
    // Waiting for the lambda keeps its captured references valid and lets `registered` be read
    // right after; thread_ must already be running, or the wait would not end.
    QMetaObject::invokeMethod(
        anchor,
        [&] {
            watcher_ = new StatusNotifierWatcher(records_);
            registered = bus.registerObject(kWatcherPath, watcher_,
                                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                                QDBusConnection::ExportAllProperties);
        },
        Qt::BlockingQueuedConnection);
    QMetaObject::invokeMethod(anchor, &QObject::deleteLater);
    if (!registered) {
        error_ = QStringLiteral("the watcher's object could not be registered");
        return;
    }
    // The name comes last, so a program that waits for it to appear finds the object already in
    // place.
    if (!bus.registerService(kWatcherService)) {
        error_ = QStringLiteral("the name ") + kWatcherService + QStringLiteral(" is taken: ") +
                 bus.lastError().message();
    }
}

TrayHost::~TrayHost() {
    if (bus_) {
        bus_->unregisterService(kWatcherService);
        bus_->unregisterObject(kWatcherPath);
    }
    if (watcher_ != nullptr) {
        QMetaObject::invokeMethod(watcher_, &QObject::deleteLater);
    }
    thread_.quit();
    thread_.wait();
    // Qt keeps a connection open while a QDBusConnection still refers to it, so this handle is
    // dropped before the name is released.
    bus_.reset();
    if (!connectionName_.isEmpty()) {
        QDBusConnection::disconnectFromBus(connectionName_);
    }
}

std::vector<TrayHost::Item> TrayHost::items() const {
    std::vector<Item> recorded;
    {
        // The list is copied so that the lock is not held during the bus queries below, and the
        // watcher can record an item meanwhile.
        const std::lock_guard lock(records_->mutex);
        recorded = records_->items;
    }
    std::vector<Item> present;
    if (!bus_) {
        return present;
    }
    for (const Item& item : recorded) {
        // An item whose owner left the bus has left the tray.
        if (bus_->interface()->isServiceRegistered(item.service).value()) {
            present.push_back(item);
        }
    }
    return present;
}

std::optional<QString> TrayHost::toolTip(const Item& item) const {
    if (!bus_) {
        return std::nullopt;
    }
    QDBusMessage get = QDBusMessage::createMethodCall(item.service, item.path,
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get.setArguments({kItemInterface, QStringLiteral("ToolTip")});
    const QDBusMessage reply = bus_->call(get, QDBus::Block, kTrayCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    // (s a(iiay) s s): icon name, icon images, title, subtitle.
    const QVariant value = reply.arguments().first().value<QDBusVariant>().variant();
    // Qt delivers a structure it has no registered type for as a QDBusArgument to be unpacked by
    // hand; a plain string, for instance, ends here.
    if (!value.canConvert<QDBusArgument>()) {
        return std::nullopt;
    }
    const QDBusArgument argument = value.value<QDBusArgument>();
    QString icon;
    QString title;
    QString subtitle;
    argument.beginStructure();
    argument >> icon;
    argument.beginArray();
    while (!argument.atEnd()) {
        // The images are read and dropped, since the argument is read strictly forwards and the
        // title lies behind them.
        int width = 0;
        int height = 0;
        QByteArray pixels;
        argument.beginStructure();
        argument >> width >> height >> pixels;
        argument.endStructure();
    }
    argument.endArray();
    argument >> title >> subtitle;
    argument.endStructure();
    return subtitle.isEmpty() ? title : title + QLatin1Char('\n') + subtitle;
}

bool TrayHost::call(const Item& item, const QString& method, const QVariantList& arguments) const {
    if (!bus_) {
        return false;
    }
    QDBusMessage message = QDBusMessage::createMethodCall(item.service, item.path, kItemInterface, method);
    message.setArguments(arguments);
    // An error reply and a timeout both arrive as an error message, so both give false.
    return bus_->call(message, QDBus::Block, kTrayCallTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

} // namespace tarvilo::test

#include "TrayHost.moc"
