/*
 * Holds a bus connection and claims the application's name on it, releasing the name on
 * destruction only if it was obtained.
 */
#include "platform/ApplicationBus.h"

namespace tarvilo {

const char* const ApplicationBus::serviceName = "com.brenmoor.tarvilo";
const char* const ApplicationBus::objectPath = "/com/brenmoor/tarvilo";

ApplicationBus::ApplicationBus(QDBusConnection connection) : connection_(std::move(connection)) {}

ApplicationBus::~ApplicationBus() {
    if (owned_) {
        connection_.unregisterService(QString::fromLatin1(serviceName));
    }
}

bool ApplicationBus::claimName() {
    if (!asked_ && connection_.isConnected()) {
        // Set whatever the outcome, so a refused name is not requested again; while disconnected
        // it stays false.
        asked_ = true;
        owned_ = connection_.registerService(QString::fromLatin1(serviceName));
    }
    return owned_;
}

} // namespace tarvilo
