/*
 * Passes the URL to the desktop's handler and returns Qt's success flag.
 */
#include "platform/QtUrlOpener.h"

#include <QDesktopServices>

namespace tarvilo {

bool QtUrlOpener::open(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

} // namespace tarvilo
