#pragma once

#include "data/appupdate/AppRelease.h"

#include <QByteArray>

namespace tarvilo {

/// The decoder of the release feed "latest.json".
namespace AppReleaseDecoding {

/// One JSON object with "version" (string), "build" (string or integer), "url" (string) and optionally
/// "size" (integer), "notes" and "releasedAt" (strings); other keys are ignored. Throws
/// AppUpdateError::malformedResponse ("latest.json: ..." for the shape, "versi tidak terbaca" for the
/// version) or ::untrustedURL. A size of zero or less, blank notes and an unreadable date are simply absent.
AppRelease release(const QByteArray& body);

} // namespace AppReleaseDecoding

} // namespace tarvilo
