/*
 * Serves preset settings over D-Bus from a thread of its own. The constructor connects, starts the
 * thread, moves the settings object to it and then registers the object and the service name. The
 * destructor undoes this in reverse. The connection is found again by its name, which both the
 * object and the destructor use.
 */
#include "support/FakeSettingsPortal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QUuid>

namespace tarvilo::test {

namespace {

/// The object at the portal's path; its slots are the interface's methods.
class PortalSettingsObject : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    explicit PortalSettingsObject(FakeSettingsPortal::Values values) : values_(std::move(values)) {}

public Q_SLOTS:
    QDBusVariant Read(const QString& settingsNamespace, const QString& key, const QDBusMessage& message) {
        const auto found = values_.find({settingsNamespace, key});
        if (found == values_.end()) {
            // Marking the reply as delayed keeps Qt from sending the empty return value, so the
            // caller receives just the error.
            message.setDelayedReply(true);
            QDBusConnection(connectionName_)
                .send(message.createErrorReply(u"org.freedesktop.portal.Error.NotFound"_qs,
                                               u"no such setting"_qs));
            return {};
        }
        return QDBusVariant(found->second);
    }

public:
    QString connectionName_;

private:
    FakeSettingsPortal::Values values_;
};

} // namespace

FakeSettingsPortal::FakeSettingsPortal(const QString& address, Values values)
    : connectionName_(u"fake-settings-portal-"_qs + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    QDBusConnection bus = QDBusConnection::connectToBus(address, connectionName_);
    if (!bus.isConnected()) {
        error_ = u"cannot connect to the bus at "_qs + address;
        return;
    }
    auto settings = std::make_unique<PortalSettingsObject>(std::move(values));
    settings->connectionName_ = connectionName_;
    thread_.setObjectName(u"FakeSettingsPortal"_qs);
    thread_.start();
    // The move comes before registration, so calls are handled on the new thread from the first
    // one.
    settings->moveToThread(&thread_);
    // The object is registered before the name, so a client that sees the service can already
    // reach its settings.
    if (!bus.registerObject(u"/org/freedesktop/portal/desktop"_qs, settings.get(),
                            QDBusConnection::ExportAllSlots) ||
        !bus.registerService(u"org.freedesktop.portal.Desktop"_qs)) {
        error_ = u"cannot serve the portal: "_qs + bus.lastError().message();
    }
    settings_ = std::move(settings);
}

FakeSettingsPortal::~FakeSettingsPortal() {
    {
        // This handle is scoped so that it is gone before the connection is closed by name.
        QDBusConnection bus(connectionName_);
        bus.unregisterService(u"org.freedesktop.portal.Desktop"_qs);
        bus.unregisterObject(u"/org/freedesktop/portal/desktop"_qs);
    }
    QDBusConnection::disconnectFromBus(connectionName_);
    thread_.quit();
    // Once the thread has ended no slot can be running, so the members can be destroyed. If
    // connecting failed, the thread never started and this returns at once.
    thread_.wait();
}

} // namespace tarvilo::test

#include "FakeSettingsPortal.moc"
