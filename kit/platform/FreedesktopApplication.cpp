/*
 * Carries calls from the bus to the application's handlers: the adaptor calls in here, arguments
 * are checked and converted, and the handler runs within the same call. Failures travel back as
 * return values, which the adaptor turns into error replies. The bus is held by reference and used
 * again in the destructor, so it must outlive this object.
 */
#include "platform/FreedesktopApplication.h"

#include "platform/ApplicationBus.h"
#include "platform/FreedesktopApplicationAdaptor.h"

#include <QDBusVariant>

namespace tarvilo {

const char* const FreedesktopApplication::invalidArguments = "org.freedesktop.DBus.Error.InvalidArgs";

FreedesktopApplication::FreedesktopApplication(ApplicationBus& bus, Handlers handlers, QObject* parent)
    : QObject(parent), bus_(bus), handlers_(std::move(handlers)) {
    // Owned through its QObject parent, so nothing deletes it here; ExportAdaptors below publishes
    // its slots, not this class's own methods.
    new FreedesktopApplicationAdaptor(*this);
    if (bus_.isConnected()) {
        registered_ = bus_.connection().registerObject(QString::fromLatin1(ApplicationBus::objectPath), this,
                                                       QDBusConnection::ExportAdaptors);
    }
}

FreedesktopApplication::~FreedesktopApplication() {
    if (registered_) {
        bus_.connection().unregisterObject(QString::fromLatin1(ApplicationBus::objectPath));
    }
}

QDBusConnection FreedesktopApplication::connection() const {
    return bus_.connection();
}

void FreedesktopApplication::activate() {
    if (handlers_.activate) {
        handlers_.activate();
    }
}

std::optional<FreedesktopApplication::Failure> FreedesktopApplication::open(const QStringList& uris) {
    // Counted before any parsing: 17 URIs fail the whole call, while one overlong or invalid URI
    // is only skipped.
    if (uris.size() > maximumUris) {
        return Failure{QString::fromLatin1(invalidArguments), QStringLiteral("too many URIs")};
    }
    QList<QUrl> urls;
    for (const QString& uri : uris) {
        if (uri.size() > maximumUriLength) {
            continue;
        }
        const QUrl url(uri, QUrl::StrictMode);
        if (url.isValid()) {
            urls.push_back(url);
        }
    }
    // The list may be empty by now, and the handler still runs.
    if (handlers_.open) {
        handlers_.open(urls);
    }
    return std::nullopt;
}

std::optional<FreedesktopApplication::Failure>
FreedesktopApplication::activateAction(const QString& action, const QVariantList& parameters) {
    QVariantList unwrapped;
    unwrapped.reserve(parameters.size());
    for (const QVariant& parameter : parameters) {
        // One layer comes off: a variant inside a variant reaches the handler still wrapped.
        if (parameter.metaType() == QMetaType::fromType<QDBusVariant>()) {
            unwrapped.push_back(parameter.value<QDBusVariant>().variant());
        } else {
            unwrapped.push_back(parameter);
        }
    }
    if (!handlers_.activateAction) {
        return Failure{QString::fromLatin1(invalidArguments), QStringLiteral("unknown action")};
    }
    return handlers_.activateAction(action, unwrapped);
}

} // namespace tarvilo
