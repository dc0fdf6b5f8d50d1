/*
 * Wires the preference, the checker and the scheduler together. The scheduler gets a copy of the
 * checker and a closure that reads the stored setting, while its results reach the current handler
 * through a shared, locked box.
 */
#include "data/appupdate/AppUpdateService.h"

#include <QCoreApplication>

namespace tarvilo {

// scheduler_ is declared last because its initializer reads the three members before it. The
// result closure shares the box instead of holding this, so it stays usable even if a check
// outlives the service.
AppUpdateService::AppUpdateService(QString installedVersion, std::optional<QString> installedBuild,
                                   std::shared_ptr<const AppReleaseClient> client,
                                   AppUpdatePreference preference,
                                   const BackgroundActivityMaker& makeActivity,
                                   std::shared_ptr<BackgroundWork> work)
    : preference_(std::move(preference)),
      checker_(std::move(client), std::move(installedVersion), std::move(installedBuild)),
      handlerBox_(std::make_shared<HandlerBox>()),
      scheduler_(
          checker_, AppUpdateScheduler::defaultInterval, QLatin1String(backgroundActivityIdentifier),
          [preference = preference_] { return preference.isAutoCheckEnabled(); },
          [box = handlerBox_](const AppUpdateBackgroundResult& result) {
              // The handler is copied under the lock and called outside it, so it may itself call
              // setBackgroundHandler() without deadlock.
              Handler handler;
              {
                  std::lock_guard guard(box->lock);
                  handler = box->handler;
              }
              if (handler) {
                  handler(result);
              }
          },
          makeActivity, std::move(work)) {}

QString AppUpdateService::runningVersion() {
    // An empty version would not parse and every comparison would throw; "0" parses and orders
    // before any release with a component above zero.
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral("0") : version;
}

std::optional<QString> AppUpdateService::runningBuild() {
    const QString build = QStringLiteral(TARVILO_BUILD_NUMBER);
    return build.isEmpty() ? std::nullopt : std::optional(build);
}

void AppUpdateService::setBackgroundHandler(Handler handler) {
    std::lock_guard guard(handlerBox_->lock);
    handlerBox_->handler = std::move(handler);
}

void AppUpdateService::setAutoCheck(bool enabled) {
    // The setting is stored first because start() reads it back through isEnabled; in the reverse
    // order, switching on would schedule nothing.
    preference_.setAutoCheckEnabled(enabled);
    if (enabled) {
        scheduler_.start();
    } else {
        scheduler_.stop();
    }
}

} // namespace tarvilo
