#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <functional>
#include <optional>

namespace tarvilo {

class ApplicationBus;

/// The application's org.freedesktop.Application object on the session bus, at ApplicationBus::objectPath:
/// Activate, Open and ActivateAction handed to the application's handlers. The bus checks the arguments'
/// signatures; Open takes at most `maximumUris` URIs of at most `maximumUriLength` characters. A failed
/// action answers with the handler's error name and message; nothing else is ever answered with an error.
class FreedesktopApplication : public QObject {
    Q_OBJECT

public:
    /// Why an action did nothing: a D-Bus error name and its message.
    struct Failure {
        QString name;
        QString message;

        bool operator==(const Failure&) const = default;
    };

    struct Handlers {
        std::function<void()> activate;
        /// Only URIs that parse; in their order.
        std::function<void(const QList<QUrl>&)> open;
        /// The action's name and its parameters, each variant unwrapped once.
        std::function<std::optional<Failure>(const QString& action, const QVariantList& parameters)>
            activateAction;
    };

    static constexpr qsizetype maximumUris = 16;
    static constexpr qsizetype maximumUriLength = 2048;
    /// "org.freedesktop.DBus.Error.InvalidArgs"
    static const char* const invalidArguments;

    /// Registers the object on the bus's connection (it does not claim the name).
    FreedesktopApplication(ApplicationBus& bus, Handlers handlers, QObject* parent = nullptr);
    ~FreedesktopApplication() override;

    bool isRegistered() const { return registered_; }
    /// The connection the object is registered on.
    QDBusConnection connection() const;

    // Called by the adaptor.
    void activate();
    std::optional<Failure> open(const QStringList& uris);
    std::optional<Failure> activateAction(const QString& action, const QVariantList& parameters);

private:
    ApplicationBus& bus_;
    Handlers handlers_;
    bool registered_ = false;
};

} // namespace tarvilo
