#pragma once

#include "platform/UrlOpener.h"

#include <vector>

namespace tarvilo::test {

/// Opens nothing: records every address it is given and reports `opens`.
class RecordingUrlOpener : public UrlOpener {
public:
    bool open(const QUrl& url) override {
        opened.push_back(url);
        return opens;
    }

    std::vector<QUrl> opened;
    bool opens = true;
};

} // namespace tarvilo::test
