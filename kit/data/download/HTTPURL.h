#pragma once

#include <QUrl>

namespace tarvilo {

/// The rules every transfer of the application applies to the addresses it fetches.
class HTTPURL {
public:
    HTTPURL() = delete;

    /// A valid http or https address with a host.
    static bool isFetchable(const QUrl& url);
    /// A redirect from `current` to `target` is followed only to a fetchable address, and never from https
    /// down to http.
    static bool isAcceptableRedirect(const QUrl& current, const QUrl& target);
};

} // namespace tarvilo
