#pragma once

#include <QtGlobal>

namespace tarvilo {

/// The seven counts of an imported or installed edition.
struct VarozaVmportSummary {
    qint64 surahs = 0;
    qint64 ayahs = 0;
    qint64 words = 0;
    qint64 lines = 0;
    qint64 pages = 0;
    qint64 juz = 0;
    qint64 hizb = 0;

    bool operator==(const VarozaVmportSummary&) const = default;
};

} // namespace tarvilo
