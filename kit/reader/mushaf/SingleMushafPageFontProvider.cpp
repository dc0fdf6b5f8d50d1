/*
 * Answers every page with the same file and key, ignoring the page number.
 */
#include "reader/mushaf/SingleMushafPageFontProvider.h"

#include <QFileInfo>

namespace tarvilo {

std::optional<QString> SingleMushafPageFontProvider::fontURL(qint64) const {
    // Checked on each call, so a file that appears later is found; a directory counts as none.
    if (!QFileInfo(url).isFile()) {
        return std::nullopt;
    }
    return url;
}

qint64 SingleMushafPageFontProvider::fontKey(qint64) const {
    return 0;
}

} // namespace tarvilo
