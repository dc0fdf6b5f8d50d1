/*
 * Receives the interface's bus calls as slots and passes each to the application object, leaving
 * the platform data unused.
 */
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace tarvilo {

class FreedesktopApplication;

/// The org.freedesktop.Application interface of the application's object.
class FreedesktopApplicationAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    explicit FreedesktopApplicationAdaptor(FreedesktopApplication& application);

public Q_SLOTS:
    void Activate(const QVariantMap& platformData);
    // Qt D-Bus fills in the trailing message itself, outside the D-Bus signature; it is kept so
    // that a failure can be answered with an error.
    void Open(const QStringList& uris, const QVariantMap& platformData, const QDBusMessage& message);
    void ActivateAction(const QString& actionName, const QVariantList& parameter,
                        const QVariantMap& platformData, const QDBusMessage& message);

private:
    FreedesktopApplication& application_;
};

} // namespace tarvilo
