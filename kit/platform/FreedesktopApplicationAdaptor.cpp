#include "platform/FreedesktopApplicationAdaptor.h"

#include "platform/FreedesktopApplication.h"

#include <QDBusConnection>

namespace tarvilo {

namespace {

/// Answers the call with the failure, when there is one.
void reply(FreedesktopApplication& application, const QDBusMessage& message,
           const std::optional<FreedesktopApplication::Failure>& failure) {
    if (!failure) {
        return;
    }
    message.setDelayedReply(true);
    // The call arrived on the connection the object is registered on; the answer goes back there.
    application.connection().send(message.createErrorReply(failure->name, failure->message));
}

} // namespace

FreedesktopApplicationAdaptor::FreedesktopApplicationAdaptor(FreedesktopApplication& application)
    : QDBusAbstractAdaptor(&application), application_(application) {}

void FreedesktopApplicationAdaptor::Activate(const QVariantMap&) {
    application_.activate();
}

void FreedesktopApplicationAdaptor::Open(const QStringList& uris, const QVariantMap&,
                                         const QDBusMessage& message) {
    reply(application_, message, application_.open(uris));
}

void FreedesktopApplicationAdaptor::ActivateAction(const QString& actionName, const QVariantList& parameter,
                                                   const QVariantMap&, const QDBusMessage& message) {
    reply(application_, message, application_.activateAction(actionName, parameter));
}

} // namespace tarvilo
