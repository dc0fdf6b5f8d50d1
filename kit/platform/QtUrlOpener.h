#pragma once

#include "platform/UrlOpener.h"

namespace tarvilo {

/// Opens addresses through Qt's desktop services.
class QtUrlOpener : public UrlOpener {
public:
    bool open(const QUrl& url) override;
};

} // namespace tarvilo
