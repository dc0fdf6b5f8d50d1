#pragma once

#include "readingmenu/MushafDownloadOption.h"

#include <QString>

namespace tarvilo::test {

/// The archive size the tests give a mushaf download option.
inline constexpr qint64 mushafDownloadBytes = 69'972'454;

/// The line an option of that size offers the download with.
inline QString mushafDownloadOffer() {
    return qtTrId("mushaf.download.offer").arg(MushafDownloadOption::byteText(mushafDownloadBytes));
}

} // namespace tarvilo::test
