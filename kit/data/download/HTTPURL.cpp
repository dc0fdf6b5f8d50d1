/*
 * Judges addresses by scheme and host alone, without any network access.
 */
#include "data/download/HTTPURL.h"

namespace tarvilo {

bool HTTPURL::isFetchable(const QUrl& url) {
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

bool HTTPURL::isAcceptableRedirect(const QUrl& current, const QUrl& target) {
    // Only https to http counts as a downgrade; http to https, or an unchanged scheme, passes.
    const bool downgrade =
        current.scheme() == QLatin1String("https") && target.scheme() == QLatin1String("http");
    return isFetchable(target) && !downgrade;
}

} // namespace tarvilo
