#pragma once

#include <QUrl>

namespace tarvilo {

/// Opens an address with the desktop's handler for it (a web address in the browser). Used on the GUI thread.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    /// Hands `url` to the desktop; true when a handler took it.
    virtual bool open(const QUrl& url) = 0;
};

} // namespace tarvilo
