// Feeds arbitrary text to the widget-link parser as a URL and checks what must hold whatever the input:
// parsing never crashes, an accepted ayah link lies in the accepted ranges, and the URL of an accepted link
// parses back to the same link.

#include "FuzzRequire.h"
#include "reader/widget/WidgetLink.h"

#include <QUrl>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace tarvilo;
using tarvilo::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QUrl::ParsingMode mode : {QUrl::TolerantMode, QUrl::StrictMode}) {
        const std::optional<WidgetLink> link = WidgetLink::fromURL(QUrl(text, mode));
        if (!link) {
            continue;
        }
        if (const std::optional<MushafAyahKey> key = link->ayahKey()) {
            require(key->surah >= 1 && key->surah <= 114, "surah out of range");
            require(key->ayah >= 1, "ayah below 1");
        }
        require(WidgetLink::fromURL(link->url()) == link, "the link's URL parses back to another link");
    }
    return 0;
}
